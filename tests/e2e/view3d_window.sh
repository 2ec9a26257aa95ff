#!/usr/bin/env bash
# The 3D view in the real window (Mesa's software OpenGL under Xvfb): on at
# start-up with "Go3D" and "EnableOpenGL", the turning title and the
# background cube on the welcome screen, a deal drawn in perspective and
# unlike the 2D board of the same deal, a hinted pair removed by clicking
# its tiles in the 3D view, a right-drag turning the view, Clicks and
# Hashira in 3D, and back to 2D with the view state kept in the settings.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
export LIBGL_ALWAYS_SOFTWARE=1
settings_file EnableHall=0 EnableOpenGL=1 Go3D=1 AnimatePause=1 Position3DX=79 Position3DZ=44 Benchmark3D=1
# The look-ups below connect and leave many times while the game starts: a
# server that reset each time its last client left would refuse the game's
# own connection now and then, and the game would abort.
XVFB_EXTRA="-noreset ${XVFB_EXTRA:-}"
start_display
# The window is made for the 3D view from the start: every look from its
# first showing until the view is on finds one and the same X window (no
# flash, and nothing that found it loses it).
TAVORU_STATE_FILE="$work/state" "$work/tavoru" >"$work/log" 2>&1 &
game_pid=$!
seen=""
for i in $(seq 1 600); do
  id=$(xdotool search --onlyvisible --name "^Tavoru 9.42" 2>/dev/null | head -1)
  [ -n "$id" ] && [[ " $seen " != *" $id "* ]] && seen="$seen $id"
  grep -qE '^view3d 1 .* 1$' "$work/state" 2>/dev/null && [ -n "$seen" ] && break
  sleep 0.05
done
wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
[ "$seen" = " $wid" ] && ok || bad "the window was made anew for the 3D view (windows:$seen, now $wid)"
wait_state '^mode 9$' 30 || { bad "the welcome panel did not come"; finish; exit 1; }
wait_state '^view3d 1 .* 1$' 20 && ok || bad "the 3D view is not on at start-up ($(state view3d))"
wait_state '^checks3d 1 1$' 5 && ok || bad "Go 3D / Enable OpenGL not both checked ($(state checks3d))"

# The welcome screen: the cube's background fills the board area around the
# panel, and the title turns (two shots of its corner differ).
sleep 0.3
shot welcome1
sleep 0.3
shot welcome2
left=$(convert "$work/welcome1.png" -crop 30x300+2+100 -colorspace gray -format "%[fx:standard_deviation]" info:)
awk -v s="$left" 'BEGIN { exit !(s > 0.01) }' && ok || bad "no background beside the welcome panel ($left)"
moved=$(compare -metric AE -fuzz 5% "$work/welcome1.png" "$work/welcome2.png" null: 2>&1)
[ "${moved%% *}" -gt 50 ] 2>/dev/null && ok || bad "the title does not move ($moved)"

key F2
wait_state '^mode 1$' && ok || bad "F2 did not start a solitaire game"
wait_state '^moves [1-9]' && ok || bad "no moves counted after the deal"
sleep 0.3
shot board3d
key Delete
wait_state '^view3d 0 ' 5 && ok || bad "Del did not switch to 2D"
wait_state '^checks3d 0 1$' 5 && ok || bad "Go 3D still checked in 2D ($(state checks3d))"
sleep 0.3
shot board2d
diff=$(compare -metric RMSE "$work/board3d.png" "$work/board2d.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk -v d="$diff" 'BEGIN { exit !(d > 0.08) }' && ok || bad "the 3D board looks like the 2D one ($diff)"
key Delete
wait_state '^view3d 1 ' 5 && ok || bad "Del did not switch back to 3D"
# "Show Benchmark": the frame rate in the status field while 3D draws, and
# the last message back once the view is left.
wait_state '^statusfield [0-9.]+ fps' 10 && ok || bad "no frame rate with Show Benchmark ($(state statusfield))"
key Delete
wait_state '^view3d 0 ' 5 && ok || bad "Del did not switch to 2D again"
wait_state '^statusfield [^0-9]' 5 && ok || bad "the frame rate stayed in 2D ($(state statusfield))"
key Delete
wait_state '^view3d 1 ' 5 && ok || bad "Del did not switch back to 3D again"

# Hint, then the two tiles clicked where the 3D view shows them.
key ctrl+h
wait_state '^hint [1-9][0-9]* [1-9]' && ok || bad "Hint marked no pair"
sleep 0.3
mapfile -t spots < <(state tile3d)
[ ${#spots[@]} = 2 ] && ok || bad "the hinted tiles are not placed in 3D (${spots[*]})"
read -r _ ax ay <<<"${spots[0]}"
read -r _ bx by <<<"${spots[1]}"
xdotool mousemove "$ax" "$ay" click 1
sleep 0.3
xdotool mousemove "$bx" "$by" click 1
wait_state '^tiles 142$' 5 && ok || bad "clicking the hinted pair in 3D did not remove it ($(state tiles))"

# A right-drag of 200 pixels to the right turns the view by ten steps.
xdotool mousemove 300 300 mousedown 3
for x in 340 380 420 460 500; do xdotool mousemove "$x" 300; sleep 0.05; done
xdotool mouseup 3
wait_state '^view3d 1 89 ' 5 && ok || bad "the right-drag did not turn the view ($(state view3d))"
sleep 0.3
shot turned
turned=$(compare -metric RMSE "$work/board3d.png" "$work/turned.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk -v d="$turned" 'BEGIN { exit !(d > 0.05) }' && ok || bad "the turned view looks the same ($turned)"
key 5
wait_state '^view3d 1 79 0 0 44 ' 5 && ok || bad "'5' did not reset the view ($(state view3d))"

# Clicks in 3D: a tile with a twin beside it, clicked where the view shows it.
key ctrl+F5
wait_state '^mode 5$' && ok || bad "Ctrl+F5 did not start Clicks"
wait_state '^cell3d ' 5 && ok || bad "the Clicks cells are not placed in 3D"
move=$(awk '/^crow / { for (i = 1; i <= length($3); i++) F[i + 1, $2] = substr($3, i, 1) + 0 }
  /^cell3d / { X[$2, $3] = $4; Y[$2, $3] = $5 }
  END { for (c = 2; c <= 19; c++) for (r = 2; r <= 13; r++) { v = F[c, r]
          if (v && (F[c + 1, r] == v || F[c - 1, r] == v || F[c, r + 1] == v || F[c, r - 1] == v) && X[c, r]) {
            print X[c, r], Y[c, r]; exit } } }' "$work/state")
[ -n "$move" ] && click $move
wait_state '^tiles (1[0-9][0-9]|20[0-9]|21[0-5])$' 5 && ok || bad "clicking a Clicks group in 3D took nothing ($(state tiles))"
sleep 0.3
shot clicks3d

# Hashira in 3D: the well is the scene's; the 2D well stays hidden.
key F7
wait_state '^mode 7$' && ok || bad "F7 did not start Hashira"
wait_state '^view3d 1 ' 5 && ok || bad "Hashira is not in 3D"
sleep 0.5
shot hashira3d
# The board area is drawn (not one flat colour).
spread=$(convert "$work/hashira3d.png" -crop 500x400+100+100 -colorspace gray -format "%[fx:standard_deviation]" info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' && ok || bad "no Hashira well in 3D ($spread)"

# Back to 2D; the view state is written at exit.
key Delete
wait_state '^view3d 0 ' 5 && ok || bad "Del did not switch Hashira back to 2D"
escape_closes || bad "Esc did not close the window"
stop_game
grep -q '^EnableOpenGL=1' "$work/Tavoru.ini" && ok || bad "EnableOpenGL not kept"
grep -q '^Position3DX=79' "$work/Tavoru.ini" && ok || bad "the view state is not saved ($(grep Position3D "$work/Tavoru.ini"))"
grep -q '^Go3D=0' "$work/Tavoru.ini" && ok || bad "Go3D not written as the view was left"

# Without the option, "Yes" to the question turns OpenGL and the view on:
# both check marks follow.
settings_file EnableHall=0 EnableOpenGL=0
start_game
wait_state '^mode 9$' 30 || { bad "the welcome panel did not come again"; finish; exit 1; }
key F2
wait_state '^mode 1$' && ok || bad "F2 did not start a solitaire game"
wait_state '^checks3d 0 0$' 5 && ok || bad "checked before the question ($(state checks3d))"
key Delete
close_dialog 10 Return && ok || bad "no question about enabling OpenGL"
wait_state '^view3d 1 ' 10 && ok || bad "Yes did not turn the 3D view on"
wait_state '^checks3d 1 1$' 5 && ok || bad "after Yes the check marks are $(state checks3d)"
escape_closes || bad "Esc did not close the window"
stop_game
grep -q '^EnableOpenGL=1' "$work/Tavoru.ini" && ok || bad "EnableOpenGL not written after Yes"
[ -n "${TAVORU_SHOTS:-}" ] && cp "$work"/*.png "$TAVORU_SHOTS"/ 2>/dev/null
finish
