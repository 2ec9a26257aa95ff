#!/usr/bin/env bash
# Rivers in the real window: hinted pairs joined and taken (the tile sliding
# along the path on the way), Back and Restart, the hint penalty, Pause,
# shuffles when no pair is left, and the cleared board ending the game.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
settings_file EnableHall=0 TileRivers=1
start_display
start_game
wait_state '^mode 9$' || { bad "the welcome panel did not come"; finish; exit 1; }

key F3
wait_state '^mode 3$' && ok || bad "F3 did not start Rivers"
wait_state '^tiles 84$' && ok || bad "Easy Rivers does not hold 84 tiles"
wait_state '^status .*Mahjongg Rivers started' 5 && ok || bad "no start message ($(state status))"

# take_hinted: asks for a hint and clicks its pair; shuffles when nothing is
# left to hint.
take_hinted() {
  local before hint ax ay bx by
  if [ "$(state moves)" = 0 ]; then
    before=$(state time)
    key ctrl+q
    wait_changed moves 0 5 || return 1
  fi
  before=$(state tiles)
  hint=$(state hint)
  key ctrl+h
  wait_changed hint "$hint" 3 || return 1
  read -r ax ay <<<"$(state hintA)"
  read -r bx by <<<"$(state hintB)"
  click "$ax" "$ay"
  click "$bx" "$by"
  wait_changed tiles "$before" 5
}

t0=$(state time)
take_hinted && ok || bad "the hinted pair was not taken"
wait_state '^tiles 82$' 3 && ok || bad "a pair is not two tiles"
t1=$(state time)
[ "$t1" -ge $((t0 + 40)) ] && ok || bad "no 40 seconds for the hint ($t0 -> $t1)"
take_hinted && ok || bad "the second hinted pair was not taken"
key ctrl+z
wait_state '^tiles 82$' 3 && ok || bad "Back did not put the last pair back"
key ctrl+r
wait_state '^tiles 84$' 3 && ok || bad "Restart did not put every pair back"
wait_state '^status .*Game restarted' 3 && ok || bad "no 'Game restarted.'"
wait_state '^time [0-9]$' 3 && ok || bad "Restart did not reset the clock ($(state time))"

key F12
wait_state '^mode 10$' 3 && ok || bad "Pause did not pause"
key F12
wait_state '^mode 3$' 3 && ok || bad "Pause again did not go on"

# The whole board.
for _ in $(seq 1 60); do
  [ "$(state mode)" = 3 ] || break
  take_hinted || break
done
[ "$(state tiles)" = 0 ] && ok || bad "the board was not cleared ($(state tiles) left)"
close_dialog 10 Return && ok || bad "no end dialog"
wait_state '^mode 9$' 10 && ok || bad "the end did not lead back to the welcome panel"
stop_game
finish
