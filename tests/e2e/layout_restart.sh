#!/usr/bin/env bash
# The layout in use comes back after a restart: a ".shp" layout, listed
# behind every ".lay", is picked from the Layout menu, the program closes
# with Esc, and the next start deals from the same file.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
settings_file EnableHall=0 ShowFave=0 ViewAllLayouts=1
start_display
start_game
wait_state '^mode 9$' 30 || { bad "the welcome panel did not come"; finish; exit 1; }
wait_state '^menu Layout1 ' 10 || bad "no Layout menu in the state file"
read -r mx my <<<"$(state 'menu Layout1')"
for try in 1 2 3; do
  xdotool mousemove "$mx" "$my" click 1
  wait_state '^open Layout1$' 5 && break
done
# Up from the first item wraps round to the last layout of the list.
xdotool key Up Return
wait_state '^mode 1$' 15 && ok || bad "no game on the layout picked ($(state mode))"
wait_state '^layout .*\.shp$' 5 && ok || bad "the last layout of the menu is not a .shp ($(state layout))"
picked=$(state layout)
escape_closes && ok || bad "Esc did not close the window"
game_pid=""
grep -q '^LayoutFile=.*\.shp' "$work/Tavoru.ini" && ok || bad "no LayoutFile in the settings"
start_game
wait_state '^mode 9$' 30 || { bad "the welcome panel did not come after the restart"; finish; exit 1; }
key F2
wait_state '^mode 1$' 15 && ok || bad "F2 did not start a game after the restart"
[ "$(state layout)" = "$picked" ] && ok || bad "after the restart the layout is $(state layout), not $picked"
finish
