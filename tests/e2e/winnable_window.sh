#!/usr/bin/env bash
# "Show if the game can still be won" in the window: a deal that can be won,
# a first hinted pair that loses it, the status field that says so, the
# Winning Hint that finds no pair, and the click on the field that goes back
# to where the game could still be won; and a deal lost from the start,
# where Back cannot help.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
# Six single tiles and five stacks of two.  In deal 9 the first hinted pair,
# tiles 1 and 2, is of the kind whose two other tiles, 3 and 4, lie one on
# the other: taking 1 and 2 first strands them (tavoru-cli deal and solve).
python3 - "$work/Layouts/Stacks.lay" <<'PY'
import sys
m = ['0'] * 3400
for x in (0, 4, 8, 12, 16, 20): m[x] = '1'
for x in (0, 4, 8, 12, 16): m[4 * 34 + x] = m[680 + 4 * 34 + x] = '1'
open(sys.argv[1], 'w', newline='').write('Tavoru 6.0\r\nStacks\r\n' + ''.join(m) + '\r\n')
PY
# A tower of four over six single tiles and six more: in deal 34 the tower
# holds three tiles of one kind, so the deal itself cannot be won.
python3 - "$work/Layouts/Tower.lay" <<'PY'
import sys
m = ['0'] * 3400
for x in (0, 4, 8, 12, 16, 20): m[x] = m[8 * 34 + x] = '1'
for z in range(4): m[z * 680 + 4 * 34] = '1'
open(sys.argv[1], 'w', newline='').write('Tavoru 6.0\r\nTower\r\n' + ''.join(m) + '\r\n')
PY
SEED=9 A=1 B=2 LOST_SEED=34

# Solitaire (Specific) with the seed typed into the dialog.
specific_game() {
  key ctrl+F2
  local dialog="" i
  for i in $(seq 1 100); do
    dialog=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$wid" | head -1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] && ok || bad "no seed dialog"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key ctrl+a; xdotool type "$1"; xdotool key Return
  wait_state '^mode 1$' && ok || bad "the specific game did not start"
}

settings_file
start_display
start_game "$work/Layouts/Stacks.lay"

wait_state '^layout .*Stacks.lay$' 30 && ok || bad "the layout was not played ($(state layout))"
specific_game "$SEED"
wait_state '^tiles 16$' && ok || bad "not the 16 tiles of the layout"
wait_state '^winnable won .* Can still be won$' 20 && ok || bad "the deal is not said to be winnable ($(state winnable))"
wait_state '^moves [1-9]' && ok || bad "no moves counted after the deal"

key ctrl+h
wait_state "^hint $A $B\$" 10 && ok || bad "the first hint is not $A $B ($(state hint))"
read -r ax ay <<<"$(state hintA)"
read -r bx by <<<"$(state hintB)"
click "$ax" "$ay"; sleep 0.3; click "$bx" "$by"
wait_state '^tiles 14$' && ok || bad "the hinted pair was not removed"
wait_state '^winnable lost 1 .* Cannot be won any more: use Back$' 20 && ok || bad "the loss is not shown ($(state winnable))"
shot lost

key ctrl+shift+h
wait_state '^status No move keeps the game winnable' 10 && ok || bad "Winning Hint in a lost game: $(state status)"

# One click on the field goes back to the deal, which can be won again.
read -r _ _ fx fy _ <<<"$(state winnable)"
click "$fx" "$fy"
wait_state '^tiles 16$' 10 && ok || bad "the click on the status field did not go back"
wait_state '^winnable won .* Can still be won$' 20 && ok || bad "not winnable again ($(state winnable))"

# The Winning Hint marks a pair of the winning line.
key ctrl+shift+h
wait_state '^hint [1-9][0-9]* [1-9]' 10 && ok || bad "Winning Hint marked no pair"
h=$(state hint); [ "$h" != "$A $B" ] && [ "$h" != "$B $A" ] && ok || bad "Winning Hint marked the losing pair"

# A deal that was never winnable: no Back to offer, Shuffle or a new deal.
escape_closes && ok || bad "Esc did not close the program"
start_game "$work/Layouts/Tower.lay"
wait_state '^layout .*Tower.lay$' 30 && ok || bad "the tower was not played ($(state layout))"
specific_game "$LOST_SEED"
wait_state '^tiles 16$' && ok || bad "not the 16 tiles of the tower"
wait_state '^winnable lost -1 .* This deal cannot be won: Shuffle or start a new one$' 20 && ok ||
  bad "the lost deal is not shown as such ($(state winnable))"
finish
