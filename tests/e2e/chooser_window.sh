#!/usr/bin/env bash
# The layout chooser in the window: opened from the Layout menu on the
# layout in play, a layout dragged into the favourites, a layout played
# from the thumbnail view, "Favelay.ini" after each close (Cancel too), and
# the screenshots of both windows.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
settings_file "ShowFave=1" "PreviewBack=0"
start_display
start_game

crlf() { printf '%s\r\n' "$@"; }
defaults=$(crlf Arena "Big Hole" Bizarre "N for Sorela" Pyramid Traditional)

wait_state '^mode 9$' 60 && ok || bad "the welcome panel did not come"
# A first start writes the six default favourites.
[ "$(cat "$work/Favelay.ini")" = "$defaults" ] && ok || bad "first start: Favelay.ini is '$(cat -A "$work/Favelay.ini")'"

# open_chooser: "Select Layout", the first item of the Layout menu.
open_chooser() {
  rm -f "$work/state.seen"
  read -r mx my <<<"$(state 'menu Layout1')"
  [ -n "$mx" ] || { bad "no Layout menu in the state file"; return 1; }
  click "$mx" "$my"
  sleep 0.3
  xdotool key Down Return
  wait_state '^chooser 1$' 15 && wait_focus '^Choose a new layout\.\.\.$' 10
}
open_chooser && ok || bad "the chooser did not open"
current=$(state chooser_selected)
[ -n "$current" ] && ok || bad "the chooser opened with nothing selected"
sleep 0.3
shot chooser
read -r px py <<<"$(state chooser_preview_at)"
# The preview's corner: the plain purple background.
[ "$(pixel chooser $((px + 2)) $((py + 2)))" = "128,0,128" ] && ok || bad "preview corner is $(pixel chooser $((px + 2)) $((py + 2)))"

# Typing selects in the list that has the focus; then drag it into the favourites.
xdotool type --delay 60 "Zigz"
wait_state '^chooser_selected Zigzag$' 5 && ok || bad "typing did not select Zigzag ($(state chooser_selected))"
# Its winnable rate is counted in the background and shown under its counts.
wait_state '^chooser_winnable Winnable: 99 % of 1,000 deals$' 30 && ok ||
  bad "no winnable rate for Zigzag ($(state chooser_winnable))"
grep -q ' Zigzag.lay$' "$work/Winnable.txt" && ok || bad "the rate of Zigzag was not kept"
read -r sx sy <<<"$(state chooser_current_at)"
read -r fx fy <<<"$(state chooser_faves_at)"
xdotool mousemove "$sx" "$sy" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((sx + (fx - sx) * step / 8)) $((sy + (fy - sy) * step / 8))
  sleep 0.05
done
xdotool mouseup 1
wait_state '^chooser_favourites .*Zigzag' 5 && ok || bad "Zigzag was not dropped: $(state chooser_favourites)"
wait_state '^chooser_favourites Arena\|Big Hole\|Bizarre\|N for Sorela\|Pyramid\|Traditional\|Zigzag$' 2 && ok ||
  bad "favourites out of order: $(state chooser_favourites)"

# The thumbnail view; its first thumbnail plays the first layout of the list.
read -r ex ey <<<"$(state chooser_expand_at)"
click "$ex" "$ey"
wait_state '^extended 1$' 10 && ok || bad "the thumbnail view did not open"
sleep 0.4
shot thumbnails
read -r tx ty <<<"$(state extended_first_at)"
[ "$(pixel thumbnails $((tx - 100)) $((ty - 66)))" = "128,0,128" ] && ok || bad "thumbnail corner is $(pixel thumbnails $((tx - 100)) $((ty - 66)))"
first=$(ls "$work/Layouts" | sed -n 's/\.lay$//p' | LC_ALL=C sort -f | head -1)
fourth=$(ls "$work/Layouts" | sed 's/\.lay$//' | LC_ALL=C sort -f | sed -n 4p)
# The name line follows the thumbnail under the pointer, also when the wheel
# scrolls the view under a pointer that stands still.
xdotool mousemove "$tx" "$ty"
wait_state "^extended_name $first\$" 5 && ok || bad "the name line does not show $first ($(state extended_name))"
xdotool click 5
wait_state "^extended_name $fourth\$" 5 && ok || bad "after the wheel the name line shows $(state extended_name), not $fourth"
xdotool click 4
wait_state "^extended_name $first\$" 5 && ok || bad "after the wheel back the name line shows $(state extended_name)"
click "$tx" "$ty"
wait_state '^mode 1$' 15 && ok || bad "no game after a click on a thumbnail"
wait_state "^layout .*/$first\\.lay$" 5 && ok || bad "played $(state layout), not $first"
grep -q '^chooser' "$work/state" && bad "the chooser is still reported open" || ok
# The keyboard is the main window's again: a shortcut works without a click
# on the board (F12 pauses, and again goes on).
xdotool key F12
wait_state '^mode 10$' 5 && ok || bad "after a thumbnail: F12 did not pause ($(state mode))"
xdotool key F12
wait_state '^mode 1$' 5 && ok || bad "after a thumbnail: F12 did not go on ($(state mode))"
[ "$(cat "$work/Favelay.ini")" = "$(crlf Arena "Big Hole" Bizarre "N for Sorela" Pyramid Traditional Zigzag)" ] && ok ||
  bad "after play: Favelay.ini is '$(cat -A "$work/Favelay.ini")'"

# Cancel (Esc) still writes the favourites.
rm -f "$work/Favelay.ini"
open_chooser && ok || bad "the chooser did not open a second time"
wait_state "^chooser_selected $first$" 5 && ok || bad "the chooser did not open on the layout in play ($(state chooser_selected))"
xdotool key Escape
for i in $(seq 1 100); do [ -f "$work/Favelay.ini" ] && break; sleep 0.05; done
[ "$(cat "$work/Favelay.ini" 2>/dev/null)" = "$(crlf Arena "Big Hole" Bizarre "N for Sorela" Pyramid Traditional Zigzag)" ] && ok ||
  bad "after Cancel: Favelay.ini is '$(cat -A "$work/Favelay.ini" 2>/dev/null)'"
kill -0 "$game_pid" 2>/dev/null && ok || bad "the game ended"
finish
