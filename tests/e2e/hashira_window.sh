#!/usr/bin/env bash
# Hashira in the real window: the start level chosen in the welcome panel's
# menu, the well and its panel, the arrow keys (sideways to both walls, the
# turn of the three tiles), Pause standing the game still and hiding the
# well, the fast drop of a held Down key until a column cannot enter, the end
# dialog and the welcome panel.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
settings_file EnableHall=0 SpeedFall=1
start_display
start_game
wait_state '^mode 9$' || { bad "the welcome panel did not come"; finish; exit 1; }

# "Start Level": its menu opens below the button; the third item is level 3.
read -r level lx ly <<<"$(state startlevel)"
[ "$level" = 1 ] && ok || bad "the start level is not 1 at first ($level)"
click "$lx" "$ly"
sleep 0.4
xdotool key Down Down Down Return
wait_state '^startlevel 3 ' 3 && ok || bad "the menu did not set level 3 ($(state startlevel))"
[ "$(state mode)" = 9 ] && ok || bad "choosing a level started a game"

key F7
wait_state '^mode 7$' && ok || bad "F7 did not start Hashira"
wait_state '^hashira 0 0 3 ' 3 && ok || bad "not at level 3 with nothing removed ($(state hashira))"
wait_state '^column ' 5 && ok || bad "no column is falling"
read -r wx wy <<<"$(state well)"
sleep 0.2
shot well
frame=$(pixel well $((wx - 2)) $((wy + 100)))
[ "$frame" = "42,22,62" ] && ok || bad "no well on the screen ($frame)"

col() { state column | cut -d' ' -f1; }
for _ in 1 2 3; do hold Left; sleep 0.03; done
wait_state '^column 0 ' 2 && ok || bad "three Lefts did not reach the left wall ($(state column))"
hold Left
sleep 0.1
[ "$(col)" = 0 ] && ok || bad "the column went through the left wall"
for _ in 1 2 3 4 5 6; do hold Right; sleep 0.03; done
wait_state '^column 5 ' 2 && ok || bad "six Rights did not reach the right wall ($(state column))"
read -r _ _ top mid bottom <<<"$(state column)"
hold Up
wait_state "^column 5 [-0-9]+ $bottom $top $mid$" 2 && ok || bad "Up did not turn the tiles ($top $mid $bottom -> $(state column))"

key F12
wait_state '^mode 10$' 3 && ok || bad "Pause did not pause"
sleep 0.3
shot paused
[ "$(pixel paused $((wx - 2)) $((wy + 100)))" != "42,22,62" ] && ok || bad "the paused window still shows the well"
key F12
wait_state '^mode 7$' 3 && ok || bad "Pause again did not go on"
y1=$(state column | cut -d' ' -f2)
sleep 0.3
y2=$(state column | cut -d' ' -f2)
[ "$y2" -gt "$y1" ] && ok || bad "the column does not fall after the pause ($y1 -> $y2)"

# Down held: every column drops fast and stays in the entry column until one
# cannot enter.
xdotool keydown Down
wait_state '^mode (9|1[0-2])$' 30 && ok || bad "the game did not end ($(state hashira))"
xdotool keyup Down
close_dialog 10 Return && ok || bad "no end dialog"
wait_state '^mode 9$' 10 && ok || bad "the end did not lead back to the welcome panel"
stop_game
finish
