#!/usr/bin/env bash
# The window from start to close: welcome panel, a solitaire deal, a hinted
# pair removed by clicks, pause, Esc, and the settings it leaves behind.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
start_display
start_game

wait_state '^mode 9$' && ok || bad "the welcome panel did not come"
sleep 0.5
shot welcome
# The welcome panel's paper covers much of the board area.
geom=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
w=${geom%x*}; h=${geom#*x}
paper=$(convert "$work/welcome.png" -crop "$((w - 120))x$((h - 140))+20+80" -fuzz 4% -fill white -opaque "rgb(250,246,236)" \
  -fill black +opaque white -format "%[fx:mean]" info:)
awk -v p="$paper" 'BEGIN { exit !(p > 0.2) }' && ok || bad "no welcome panel on screen ($paper)"

key F2
wait_state '^mode 1$' && ok || bad "F2 did not start a solitaire game"
wait_state '^tiles 144$' && ok || bad "Classic is not the 144 tiles of Traditional"
wait_state "^status .*New game started" 5 && ok || bad "no 'New game started.' ($(state status))"
sleep 0.5
shot board

wait_state '^moves [1-9]' && ok || bad "no moves counted after the deal"
play_hint "clicking the hinted pair did not remove it"

key F12
wait_state '^mode 10$' && ok || bad "Pause did not pause"
sleep 0.3
t1=$(state time)
shot paused
sleep 2.2
t2=$(state time)
[ "$t1" = "$t2" ] && ok || bad "the clock ran during the pause ($t1 -> $t2)"
area="$((w - 120))x$((h - 120))+20+80"
b1=$(brightness board "$area"); b2=$(brightness paused "$area")
awk -v a="$b1" -v b="$b2" 'BEGIN { exit !(a - b > 0.05) }' && ok || bad "the paused board still shows its tiles ($b1 vs $b2)"
key F12
wait_state '^mode 1$' && ok || bad "Pause again did not go on"

key ctrl+m   # "Show Moves Left" off
sleep 0.3
escape_closes && ok || bad "Esc did not close the window"
game_pid=""
ini="$work/Tavoru.ini"
grep -q '^Launches=1' "$ini" && ok || bad "Launches is not 1"
grep -q '^ShowMoves=0' "$ini" && ok || bad "the option changed in the menu was not saved"
grep -q '^CurrentVersion=Tavoru 9.42' "$ini" && ok || bad "no CurrentVersion"
finish
