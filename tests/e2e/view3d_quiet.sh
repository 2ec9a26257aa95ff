#!/usr/bin/env bash
# The 3D view's 12 ms tick (Mesa's software OpenGL under Xvfb): it stands
# while nothing in the view moves (the welcome screen without its turning
# title, a paused game) and runs while the board turns in contemplation.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
export LIBGL_ALWAYS_SOFTWARE=1
settings_file EnableHall=0 EnableOpenGL=1 Go3D=1 AnimatePause=0 Contemplation=1 Position3DX=79 Position3DZ=44
start_display
start_game
wait_state '^mode 9$' 30 || { bad "the welcome panel did not come"; finish; exit 1; }
wait_state '^view3d 1 .* 1$' 20 && ok || bad "the 3D view is not on at start-up ($(state view3d))"
wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
wait_state '^fasttick 0$' 5 && ok || bad "the fast tick runs on a still welcome screen"

key F2
wait_state '^mode 1$' && ok || bad "F2 did not start a solitaire game"
wait_state '^fasttick 1$' 5 && ok || bad "the fast tick does not run while the board turns"
read -r _ yaw0 _ <<<"$(state view3d)"
for _ in $(seq 1 50); do
  read -r _ yaw1 _ <<<"$(state view3d)"
  [ "$yaw1" != "$yaw0" ] && break
  sleep 0.1
done
[ "$yaw1" != "$yaw0" ] && ok || bad "the board does not turn in contemplation (yaw $yaw0)"
sleep 0.3
shot turning

key F12
wait_state '^mode 10$' 5 && ok || bad "F12 did not pause"
wait_state '^fasttick 0$' 5 && ok || bad "the fast tick runs on a still pause screen"
read -r _ yaw0 _ <<<"$(state view3d)"
sleep 1.2
read -r _ yaw1 _ <<<"$(state view3d)"
[ "$yaw1" = "$yaw0" ] && ok || bad "the paused board turns ($yaw0 -> $yaw1)"
key F12
wait_state '^fasttick 1$' 5 && ok || bad "the fast tick did not come back after the pause"
escape_closes || bad "Esc did not close the window"
stop_game
finish
