#!/usr/bin/env bash
# The help viewer and the about box in the window: each of the four help
# commands opens its page, the page shows its help file, "View Tileset"
# shows the tile sheet, a page prints to a PDF file, the about box tells the
# launch statistics; then the same in French.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
cli=$(cd "$1" && pwd)/tavoru-cli
start_display
settings_file
# The print dialog offers a PDF file in the home directory.
export HOME=$work
cd "$work" || exit 1
start_game

# wait_window NAME [SECONDS]: a visible window of that name.  Searched again
# and again, since a search fails outright when a menu closes under it.
wait_window() {
  local i d
  for i in $(seq 1 $((${2:-10} * 10))); do
    d=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$d" ] && { echo "$d"; return 0; }
    sleep 0.1
  done
}
gone() {  # gone REGEX: the state no longer matches
  local i; for i in $(seq 1 200); do grep -qE "$1" "$work/state" || return 0; sleep 0.05; done; return 1
}
# menu_item MENU DOWNS REGEX: opens a menu of the menu bar and takes its
# n-th item; the state then matches REGEX.  The keys wait for the open menu
# (a window named only "Tavoru 9.42"), which a slow machine may show late.
menu_item() {
  local x y try
  read -r x y <<<"$(state "menu $1")"
  [ -n "$x" ] || { bad "menu $1 is not in the state file"; return; }
  for try in 1 2 3; do
    xdotool mousemove "$x" "$y" click 1
    [ -n "$(wait_window "Tavoru 9.42" 5)" ] && break
  done
  xdotool key --repeat "$2" --delay 80 Down
  xdotool key Return
  wait_state "$3" || true
}
# first_line PAGE: the first paragraph of a help file, as the reader gives it.
first_line() { "$cli" help "$work/Help/$1" | head -1 | sed 's/\*\*//g'; }
# check_page NAME FILE HOW: the viewer shows page NAME with the text of FILE.
check_page() {
  if wait_state "^help $1 [1-9]"; then ok; else bad "$3 did not show page $1 ($(state help))"; return; fi
  [ "$(state helpfirst)" = "$(first_line "$2")" ] && ok || bad "$3: page $1 shows '$(state helpfirst)'"
}
close_help() {
  local d; d=$(wait_window "$1")
  [ -n "$d" ] || { bad "no window '$1'"; return; }
  xdotool windowfocus --sync "$d" 2>/dev/null; xdotool key Return
  gone '^help ' && ok || bad "'Return to Tavoru' did not close the viewer"
}

wait_state '^mode 9$' && ok || bad "the welcome panel did not come"
wait_state '^menu Help1 ' && ok || bad "no menu places in the state file"

key F1
check_page Help tavoru.rtf F1
sleep 0.3; shot help_en
close_help "Tavoru Help"

menu_item Help1 2 "^help Whatsnew "
check_page Whatsnew whatsnew.rtf "What's New"
close_help "Tavoru Help"

menu_item Help1 3 "^help TabSheet1 "
check_page TabSheet1 trouble.rtf "Problems ?"
# Print this page to a PDF file through the print dialog.
d=$(wait_window "Tavoru Help")
read -r dx dy <<<"$(xdotool getwindowgeometry "$d" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
xdotool mousemove $((dx + 60)) $((dy + 437 - 24)) click 1
p=$(wait_window "Print" 15)
if [ -n "$p" ]; then
  ok; sleep 0.5; xdotool windowfocus --sync "$p" 2>/dev/null; xdotool key Return
else
  bad "Print opened no print dialog"
fi
pdf=""
for i in $(seq 1 100); do pdf=$(ls "$work"/*.pdf 2>/dev/null | head -1); [ -n "$pdf" ] && [ -s "$pdf" ] && break; sleep 0.1; done
[ -n "$pdf" ] && head -c 5 "$pdf" | grep -q '%PDF-' && ok || bad "no PDF file was printed"
[ -n "$pdf" ] && [ "$(stat -c %s "$pdf")" -gt 2000 ] && ok || bad "the PDF file is nearly empty"
close_help "Tavoru Help"

menu_item Tileset 2 "^help SeeTiles "
wait_state '^help SeeTiles ' && ok || bad "View Tileset did not open the tile sheet"
sleep 0.3; shot tiles_en
# The sheet is full of tile faces: far from one flat colour.
d=$(wait_window "Tavoru Help")
read -r dx dy <<<"$(xdotool getwindowgeometry "$d" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
spread=$(convert "$work/tiles_en.png" -crop "560x300+$((dx + 30))+$((dy + 60))" -colorspace gray -format "%[fx:standard_deviation]" info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.08) }' && ok || bad "the tile sheet looks empty ($spread)"
close_help "Tavoru Help"

# The toolbar's Help button has the same page as "&Contents"; F11 the about box.
key F11
wait_state '^about 1' && ok || bad "F11 did not open the about box"
b=$(wait_window "About Tavoru ")
[ -n "$b" ] && ok || bad "the about box has no caption 'About Tavoru '"
sleep 0.3; shot about_en
read -r bx by <<<"$(xdotool getwindowgeometry "$b" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
xdotool mousemove $((bx + 205 + 85)) $((by + 446 - 31)) click 1
wait_state '^statistics You launched Tavoru for the first time ! ;-\)$' && ok ||
  bad "View Statistics said '$(state statistics)'"
m=$(wait_window "About Tavoru")
[ -n "$m" ] && { xdotool windowfocus --sync "$m" 2>/dev/null; xdotool key Return; }
sleep 0.3
xdotool windowfocus --sync "$b" 2>/dev/null; xdotool key Return
gone '^about ' && ok || bad "OK did not close the about box"
key Escape
for i in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
game_pid=""

# French: the captions and the pages follow the language of the settings.
settings_file Language=french Launches=4
sed -i '/^Language=english$/d' "$work/Tavoru.ini"
rm -f "$work/state"
start_game
wait_state '^mode 9$' && ok || bad "the French start did not reach the welcome panel"
key F1
check_page Help tavoru.rtf "F1 in French"
[ -n "$(wait_window "Aide de Tavoru")" ] && ok || bad "the help viewer's caption is not French"
sleep 0.3; shot help_fr
close_help "Aide de Tavoru"
key F11
wait_state '^about 1' && ok || bad "F11 did not open the about box in French"
b=$(wait_window "À propos de Tavoru ")
[ -n "$b" ] && ok || bad "the about box's caption is not French"
sleep 0.3; shot about_fr
read -r bx by <<<"$(xdotool getwindowgeometry "$b" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
xdotool mousemove $((bx + 205 + 85)) $((by + 446 - 31)) click 1
wait_state '^statistics Vous avez lancé Tavoru 5 fois ! ;-\)$' && ok || bad "French statistics: '$(state statistics)'"
m=$(wait_window "À propos de Tavoru")
[ -n "$m" ] && { xdotool windowfocus --sync "$m" 2>/dev/null; xdotool key Return; }
sleep 0.3
xdotool windowfocus --sync "$b" 2>/dev/null; xdotool key Return
gone '^about ' && ok || bad "OK did not close the French about box"
key Escape
for i in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
game_pid=""

# A language that names help files of its own: one missing (the page stays
# empty), one binary (a one-line message), one nested far too deep (read).
rm "$work/Languages" "$work/Help"
mkdir "$work/Languages" "$work/Help"
cp "$1"/Languages/*.txt "$work/Languages/"
cp "$1"/Help/*.rtf "$work/Help/"
sed -e 's/^tavoru\.rtf=.*/tavoru.rtf=gone.rtf\r/' -e 's/^whatsnew\.rtf=.*/whatsnew.rtf=binary.rtf\r/' \
  -e 's/^rules\.rtf=.*/rules.rtf=deep.rtf\r/' "$work/Languages/english.txt" >"$work/Languages/custom.txt"
printf '\x00\xff\x89PNG\r\n' >"$work/Help/binary.rtf"
{ printf '{\\rtf1 '; head -c 200000 /dev/zero | tr '\0' '{'; printf 'Deep text'; } >"$work/Help/deep.rtf"
settings_file Language=custom
sed -i '/^Language=english$/d' "$work/Tavoru.ini"
rm -f "$work/state"
start_game
wait_state '^mode 9$' && ok || bad "the start with a custom language did not reach the welcome panel"
key F1
wait_state '^help Help 0$' && ok || bad "a missing help file did not leave the page empty ($(state help))"
for i in 1 2 3 4; do xdotool key ctrl+Tab; sleep 0.2; done
wait_state '^help TabSheet2 ' && ok || bad "Ctrl+Tab did not reach Game Rules ($(state help))"
[ "$(state helpfirst)" = "Deep text" ] && ok || bad "the deeply nested page shows '$(state helpfirst)'"
xdotool key ctrl+shift+Tab ctrl+shift+Tab
wait_state '^help Whatsnew ' && ok || bad "Ctrl+Shift+Tab did not reach What's New ($(state help))"
[ "$(state helpfirst)" = "This help page cannot be read." ] && ok || bad "a binary page shows '$(state helpfirst)'"
close_help "Tavoru Help"

finish
