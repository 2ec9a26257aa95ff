#!/usr/bin/env bash
# Clicks in the real window: the field drawn with the small tileset, a lone
# tile refused, groups removed, Back and Restart, the end question answered
# No (one move comes back) and then Yes, the end dialog, and "Play Same Game
# Again" dealing the same level anew.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
settings_file EnableHall=0
start_display
start_game
wait_state '^mode 9$' || { bad "the welcome panel did not come"; finish; exit 1; }

key ctrl+F5
wait_state '^mode 5$' && ok || bad "Ctrl+F5 did not start Clicks"
wait_state '^tiles 216$' && ok || bad "the field does not hold 216 tiles"
wait_state '^status .*Mahjongg Clicks started' 5 && ok || bad "no start message ($(state status))"
grep '^crow' "$work/state" | cut -d' ' -f3 | grep -q '[05-9]' && bad "Easy deals a kind beyond 4" || ok

# The field is on the screen: cells of one kind look alike, cells of two
# kinds do not (a corner of the face, away from its sign).
sleep 0.3
shot field
read -r x0 y0 <<<"$(state clicks)"
row=$(state crow | head -1 | cut -d' ' -f2)
same=""; other=""
for i in $(seq 1 17); do
  [ -z "$same" ] && [ "${row:$i:1}" = "${row:0:1}" ] && same=$i
  [ -z "$other" ] && [ "${row:$i:1}" != "${row:0:1}" ] && other=$i
done
p0=$(pixel field $((x0 - 10)) $((y0 - 10)))
ps=$(pixel field $((x0 + 32 * same - 10)) $((y0 - 10)))
po=$(pixel field $((x0 + 32 * other - 10)) $((y0 - 10)))
[ "$p0" = "$ps" ] && [ "$p0" != "$po" ] && ok || bad "the field is not drawn as dealt ($p0 $ps $po)"

# A lone tile is refused.
lone=$(next_move clicks-lone)
if [ -n "$lone" ]; then
  click $lone
  sleep 0.4
  [ "$(state tiles)" = 216 ] && ok || bad "a lone tile was taken"
fi

# Three moves, Back, Restart.
counts=()
for n in 1 2 3; do
  before=$(state tiles); counts+=("$before")
  click $(next_move clicks)
  wait_changed tiles "$before" 5 && ok || bad "move $n took nothing"
done
key ctrl+z
wait_state "^tiles ${counts[2]}$" 5 && ok || bad "Back did not restore the field before the third move ($(state tiles))"
key ctrl+r
wait_state '^tiles 216$' 5 && ok || bad "Restart did not restore the dealt field"
wait_state '^status .*Game restarted' 5 && ok || bad "no 'Game restarted.'"

# Play until no group is left; the question comes up.  No: the last move is
# undone and play goes on.  Then Yes ends the game.
play_out() {
  local mv before
  for _ in $(seq 1 120); do
    [ "$(state mode)" = 5 ] || return 0
    mv=$(next_move clicks)
    [ -n "$mv" ] || return 0
    before=$(state tiles)
    click $mv
    wait_changed tiles "$before" 5 || return 1
  done
}
play_out && ok || bad "a move of the game took nothing"
left=$(state tiles)
close_dialog 10 Escape && ok || bad "no end question came"
wait_state '^mode 5$' 5 && ok || bad "answering No left the game"
wait_changed tiles "$left" 5 && ok || bad "answering No did not take the last move back"
[ -n "$(next_move clicks)" ] && ok || bad "after No there is no group to take"
play_out
close_dialog 10 Return && ok || bad "no end question came the second time"
close_dialog 10 Return && ok || bad "no end dialog"
wait_state '^mode 9$' 10 && ok || bad "the end did not lead back to the welcome panel"

# "Play Same Game Again": a new Easy field.
read -r sx sy <<<"$(state samegame)"
click "$sx" "$sy"
wait_state '^mode 5$' 5 && ok || bad "Play Same Game Again did not start Clicks"
wait_state '^tiles 216$' 5 && ok || bad "the new field is not full"
grep '^crow' "$work/state" | cut -d' ' -f3 | grep -q '[05-9]' && bad "the new game is not Easy" || ok
stop_game
finish
