#!/usr/bin/env bash
# Slider in the real window: its board, next box and score panel shown only
# in Slider, a click on an empty cell with nothing selected refused, select
# and move, Back enabled by the move and used once, Pause hiding the board,
# then moves until the board is full, the end dialog and the welcome panel.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
# New tiles appear at once, so the game fills up quickly; the slide itself
# is still shown step by step.
settings_file EnableHall=0 AnimateNext=0 AnimateSlider=1
start_display
start_game
wait_state '^mode 9$' || { bad "the welcome panel did not come"; finish; exit 1; }

key F6
wait_state '^mode 6$' && ok || bad "F6 did not start Slider"
wait_state '^tiles 5$' && ok || bad "Slider did not start with five tiles"
grep -q '^backenabled 0' "$work/state" && ok || bad "Back is enabled before the first move"
sleep 0.3
shot board
# The board picture is on the screen: cell (1, 1) shows the teal grid or a tile.
read -r bx by <<<"$(state slider)"
grid=$(convert "$work/board.png" -crop "288x288+$((bx - 16))+$((by - 16))" -format "%[fx:mean.b-mean.r]" info:)
awk -v g="$grid" 'BEGIN { exit !(g > 0.05) }' && ok || bad "no Slider board on the screen ($grid)"

# An empty cell with nothing selected: refused, nothing changes.
board() { state srow | tr '\n' ' '; }
before=$(board)
read -r ex ey <<<"$(next_move slider-empty)"
click "$ex" "$ey"
sleep 0.3
[ "$(board)" = "$before" ] && ok || bad "a click on an empty cell changed the board"

# A move: select, slide; Back becomes possible and undoes it once.
read -r x1 y1 x2 y2 <<<"$(next_move slider)"
click "$x1" "$y1"
wait_changed selected "0 0" 3 && ok || bad "clicking a tile did not select it"
click "$x2" "$y2"
wait_state '^canundo 1' 5 && ok || bad "the move did not make Back possible"
wait_state '^backenabled 1' 5 && ok || bad "Back is not enabled after a move"
wait_state '^tiles 8$' 5 && ok || bad "three new tiles did not come ($(state tiles))"
key ctrl+z
wait_state '^backenabled 0' 5 && ok || bad "Back stayed enabled after its use"
[ "$(board)" = "$before" ] && ok || bad "Back did not restore the board"

# Pause hides the board; play on after it.
key F12
wait_state '^mode 10$' 5 && ok || bad "Pause did not pause"
sleep 0.3
shot paused
gridp=$(convert "$work/paused.png" -crop "288x288+$((bx - 16))+$((by - 16))" -format "%[fx:mean.b-mean.r]" info:)
awk -v a="$grid" -v b="$gridp" 'BEGIN { exit !(a - b > 0.03) }' && ok || bad "the paused window still shows the Slider board ($grid vs $gridp)"
key F12
wait_state '^mode 6$' 5 && ok || bad "Pause again did not go on"

# Hard (no jokers, fewer lines): moves until the board is full.
key shift+F6
wait_state '^tiles 5$' 5 && ok || bad "Shift+F6 did not start a new Slider game"
ended=0
for _ in $(seq 1 80); do
  [ "$(state mode)" = 6 ] || { ended=1; break; }
  mv=$(next_move slider)
  [ -n "$mv" ] || break
  read -r x1 y1 x2 y2 <<<"$mv"
  old=$(board)
  click "$x1" "$y1"
  sleep 0.05
  click "$x2" "$y2"
  for _ in $(seq 1 60); do [ "$(board)" != "$old" ] || [ "$(state mode)" != 6 ] && break; sleep 0.05; done
done
[ "$(state mode)" != 6 ] && ended=1
[ $ended = 1 ] && ok || bad "the board never filled"
close_dialog 10 Return && ok || bad "no end dialog"
wait_state '^mode 9$' 10 && ok || bad "the end did not lead back to the welcome panel"
shot welcome
gridw=$(convert "$work/welcome.png" -crop "288x288+$((bx - 16))+$((by - 16))" -format "%[fx:mean.b-mean.r]" info:)
awk -v a="$grid" -v b="$gridw" 'BEGIN { exit !(a - b > 0.03) }' && ok || bad "the Slider board is still shown on the welcome screen ($grid vs $gridw)"
stop_game
finish
