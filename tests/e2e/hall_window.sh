#!/usr/bin/env bash
# The hall of fame in the window: a Memory game won by clicks, the
# board-finished dialog, the hall-of-fame dialog, the new entry in the side
# panel and in "Hallfame.ini"; then the quicksave kept at close and taken
# up again at the next start, and a game saved and loaded by hand.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
start_display
start_game

# wait_window NAME [SECONDS]: the id of a visible window of that exact name.
wait_window() {
  timeout "${2:-30}" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}
# The side panel: the right 92 pixels of the window, below the toolbar.
panel_crop() {
  local g x y w h
  g=$(xdotool getwindowgeometry "$wid")
  read -r x y <<<"$(sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$g")"
  read -r w h <<<"$(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$g")"
  echo "80x300+$((x + w - 86))+$((y + 60))"
}
# Share of white pixels (the names of the panel's entries are white).
white_share() {
  convert "$work/$1.png" -crop "$2" +repage -fuzz 8% -fill black +opaque white -colorspace gray -format "%[fx:mean]" info:
}
# Later starts: the language is chosen, so no picker to wait for; the state
# of the run before must not be taken for this one's.
restart_game() {
  rm -f "$work/state"
  TAVORU_STATE_FILE="$work/state" "$work/tavoru" >"$work/log" 2>&1 &
  game_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
  [ -n "$wid" ] || { echo "no window"; cat "$work/log"; exit 1; }
}
quit_game() {
  escape_closes && ok || bad "Esc did not close the window"
  game_pid=""
}

wait_state '^mode 9$' && ok || bad "the welcome panel did not come"
sleep 0.3
shot before
crop=$(panel_crop)
before=$(white_share before "$crop")

key F4
wait_state '^mode 4$' && ok || bad "F4 did not start Memory"
wait_state '^tile 32 ' && ok || bad "no Memory tiles in the state file"
# Tiles 4k+1 to 4k+4 are one kind: 1 and 2 are a pair, 3 and 4 ...
for a in $(seq 1 2 31); do
  read -r ax ay <<<"$(sed -n "s/^tile $a \([0-9]*\) \([0-9]*\) .*/\1 \2/p" "$work/state")"
  read -r bx by <<<"$(sed -n "s/^tile $((a + 1)) \([0-9]*\) \([0-9]*\) .*/\1 \2/p" "$work/state")"
  [ -n "$ax" ] && [ -n "$bx" ] || { bad "tiles $a and $((a + 1)) are not on the board"; break; }
  xdotool mousemove "$ax" "$ay" click 1
  wait_state '^faceup [1-9]' 5 || true
  xdotool mousemove "$bx" "$by" click 1
  [ "$a" -eq 31 ] && break
  for i in $(seq 1 100); do grep -q "^tile $a " "$work/state" || break; sleep 0.05; done
  grep -q "^tile $a " "$work/state" && { bad "the pair $a, $((a + 1)) was not taken"; break; }
done

over=$(wait_window "Board finished !" 40)
[ -n "$over" ] && ok || bad "no board-finished dialog"
sleep 0.3
shot finished
# On a loaded machine the key may reach the dialog before it takes the
# focus: press it again while the dialog is still there and the hall of
# fame has not come (never once the dialog is gone: the key would close
# the hall).
hall=""
for try in 1 2 3 4 5 6 7 8; do
  if xdotool search --onlyvisible --name '^Board finished !$' 2>/dev/null | grep -qx "$over"; then
    xdotool windowfocus --sync "$over" 2>/dev/null; xdotool key Return
  fi
  hall=$(wait_window "Hall of Fame" 5)
  [ -n "$hall" ] && break
done
[ -n "$hall" ] && ok || bad "the result did not open the hall of fame"
sleep 0.3
shot hall
# The name field renames the entry just made.
xdotool windowfocus --sync "$hall" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 30 "Zed"
sleep 0.2
xdotool key Return
wait_state '^mode 9$' && ok || bad "the end of the game did not return to the welcome panel"
sleep 0.5
shot after
after=$(white_share after "$crop")
awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b + 0.001) }' && ok ||
  bad "no new entry in the side panel ($before -> $after)"

quit_game
grep -A1 '^\[Memory\]' "$work/Hallfame.ini" | grep -qE '^Rank1=Zed +[0-9]+ +[0-9]+ [0-9]{2}/[0-9]{2}/[0-9]{2}' && ok ||
  bad "no Memory entry of Zed at rank 1 in Hallfame.ini: $(grep -A1 '^\[Memory\]' "$work/Hallfame.ini")"
grep -q '^CurrentPlayer1=Zed' "$work/Tavoru.ini" && ok || bad "the new name is not the player's name"

# The quicksave: on at close during a solitaire game, loaded at the next start.
sed -i 's/^AutoSave=0/AutoSave=1/' "$work/Tavoru.ini"
restart_game
wait_state '^mode 9$' && ok || bad "the second start did not reach the welcome panel"
key F2
wait_state '^tiles 144$' && ok || bad "F2 did not deal"
wait_state '^moves [1-9]' && ok || bad "no moves counted after the deal"
play_hint "the hinted pair was not removed"
quit_game
[ -s "$work/Savegame/Quicksave.tvr" ] && ok || bad "no quicksave written at close"
grep -q '^QuickSaved=1' "$work/Tavoru.ini" && ok || bad "QuickSaved is not set"

restart_game
wait_state '^mode 1$' && ok || bad "the quicksave did not start a solitaire game"
wait_state '^tiles 142$' 5 && ok || bad "the quicksave did not bring back 142 tiles ($(state tiles))"

# "Save Game" and "Load Game" through their file dialogs.
key ctrl+s
[ -n "$(wait_window "Please choose a name for your saved game")" ] && ok || bad "no save dialog"
wait_focus '^Please choose a name for your saved game$' && ok || bad "the save dialog did not take the keyboard"
xdotool type --delay 20 "kept"; xdotool key Return
for i in $(seq 1 50); do [ -s "$work/Savegame/kept.tvr" ] && break; sleep 0.1; done
sed -n 2p "$work/Savegame/kept.tvr" | grep -q '^Solitaire' && ok || bad "no solitaire game saved as kept.tvr"
key F3
wait_state '^mode 3$' && ok || bad "F3 did not start Rivers"
key ctrl+l
[ -n "$(wait_window "Please select the game to load")" ] && ok || bad "no load dialog"
wait_focus '^Please select the game to load$' && ok || bad "the load dialog did not take the keyboard"
xdotool type --delay 20 "kept.tvr"; xdotool key Return
wait_state '^mode 1$' && ok || bad "the saved game did not come back"
wait_state '^tiles 142$' 5 && ok || bad "the saved game did not bring back 142 tiles ($(state tiles))"
quit_game
# TAVORU_E2E_SHOTS=dir keeps the screenshots for a look.
[ -n "${TAVORU_E2E_SHOTS:-}" ] && cp "$work"/*.png "$TAVORU_E2E_SHOTS"/
finish
