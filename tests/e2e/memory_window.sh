#!/usr/bin/env bash
# Memory in the real window: every tile face down, two of different kinds
# turned up and shown until the reveal ends, a third click while they are
# shown ignored, the two penalty seconds, then every pair taken, the end
# dialog and the welcome panel.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
settings_file EnableHall=0
start_display
start_game
wait_state '^mode 9$' || { bad "the welcome panel did not come"; finish; exit 1; }

key F4
wait_state '^mode 4$' && ok || bad "F4 did not start Memory"
wait_state '^tiles 32$' && ok || bad "Easy Memory does not hold 32 tiles"
[ "$(state tile | wc -l)" = 32 ] && ok || bad "not every tile is on the board"
sleep 0.3
shot down

# Face down, every tile looks the same: compare the centres of two tiles of
# different kinds before and while they are turned up.
read -r x1 y1 x2 y2 <<<"$(next_move memory-miss)"
b1=$(patch down "$x1" "$y1"); b2=$(patch down "$x2" "$y2")
[ "$b1" = "$b2" ] && ok || bad "two face-down tiles look different ($b1, $b2)"
t0=$(state time)
click "$x1" "$y1"
wait_changed faceup "0 0" 3 && ok || bad "the first click turned nothing up"
read -r _ _ x3 y3 <<<"$(next_move memory-pair)"
click "$x2" "$y2"
# A third tile while the pair is shown: ignored.
click "$x3" "$y3"
wait_state '^reveal [1-9]' 3 && ok || bad "the second tile did not start the reveal"
shot up
u1=$(patch up "$x1" "$y1"); u2=$(patch up "$x2" "$y2"); u3=$(patch up "$x3" "$y3")
[ "$u1" != "$b1" ] && [ "$u2" != "$b2" ] && [ "$u1" != "$u2" ] && ok || bad "the pair is not shown face up ($u1, $u2)"
[ "$u3" = "$b1" ] && ok || bad "a third tile was turned up ($u3)"
wait_state '^reveal 0' 3 && ok || bad "the reveal did not end"
wait_state '^faceup 0 0' 3 && ok || bad "the pair was not turned down"
[ "$(state tiles)" = 32 ] && ok || bad "a pair of different kinds was taken"
t1=$(state time)
[ "$t1" -ge $((t0 + 2)) ] && ok || bad "no penalty for the miss ($t0 -> $t1)"
sleep 0.2
shot down2
[ "$(patch down2 "$x1" "$y1")" = "$b1" ] && ok || bad "the first tile is still face up"

# Every pair in turn: the last one ends the game.
for _ in $(seq 1 20); do
  [ "$(state mode)" = 4 ] || break
  mv=$(next_move memory-pair)
  [ -n "$mv" ] || break
  read -r x1 y1 x2 y2 <<<"$mv"
  before=$(state tiles)
  click "$x1" "$y1"
  wait_changed faceup "0 0" 3 || break
  click "$x2" "$y2"
  wait_changed tiles "$before" 3 || break
done
[ "$(state tiles)" = 0 ] && ok || bad "the board was not cleared ($(state tiles) left)"
close_dialog 10 Return && ok || bad "no end dialog"
wait_state '^mode 9$' 10 && ok || bad "the end did not lead back to the welcome panel"
stop_game
finish
