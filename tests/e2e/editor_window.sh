#!/usr/bin/env bash
# The layout editor in the window: "Create Layout", tiles added with the
# left button and taken with the right one, the ghost tile under the
# pointer, a move of the board, the name field, "Try it" (a game starts on
# the new layout), then "Edit Layout" and the editor's "Exit".
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
start_display
settings_file
start_game

# menu_item MENU DOWNS REGEX: takes the n-th enabled item of a menu of the
# menu bar, once the state file says it is open; the state then matches REGEX.
menu_item() {
  local x y try
  read -r x y <<<"$(state "menu $1")"
  [ -n "$x" ] || { bad "menu $1 is not in the state file"; return 1; }
  for try in 1 2 3; do
    xdotool mousemove "$x" "$y" click 1
    wait_state "^open $1\$" 5 && break
  done
  xdotool key --repeat "$2" --delay 80 Down
  xdotool key Return
  wait_state "$3"
}
# at X Y Z: where a click reaches the place anchored at X, Y, Z.
at() {
  local gx gy hw hh d
  read -r gx gy hw hh d <<<"$(state editorgrid)"
  echo "$((gx + ($1 - 1) * hw + ($3 - 1) * d)) $((gy + ($2 - 1) * hh - ($3 - 1) * d))"
}
# put BUTTON X Y Z COUNT: a click at the place (a right click a little to the
# left, on the tile's own face); the editor then has COUNT tiles.
put() {
  local x y hw
  read -r x y <<<"$(at "$2" "$3" "$4")"
  hw=$(state editorgrid | cut -d' ' -f3)
  [ "$1" = 3 ] && x=$((x - hw / 2))
  xdotool mousemove "$x" "$y" click "$1"
  wait_state "^editor $5 " 5 && ok || bad "click $1 at $2,$3,$4: not $5 tiles ($(state editor))"
}

wait_state '^mode 9$' && ok || bad "the welcome panel did not come"
wait_state '^menu Layout1 ' || bad "no menu places in the state file"

menu_item Layout1 2 '^mode 8$' && ok || bad "Create Layout did not open the editor ($(state mode))"
wait_state '^editor 0 0 0 0$' && ok || bad "the new layout is not empty ($(state editor))"
wait_state '^menu Editor1 ' && ok || bad "the editor's menu is not attached"
grep -q '^menu File1 ' "$work/state" && bad "the main menu is still attached" || ok

# The ghost follows the pointer to the place under it.
read -r x y <<<"$(at 5 5 1)"
xdotool mousemove "$x" "$y"
wait_state '^ghost 5 5 1$' 5 && ok || bad "no ghost tile at 5,5,1 ($(state ghost))"
put 1 5 5 1 1
put 1 9 5 1 2
put 1 13 5 1 3
put 1 17 5 1 4
put 1 6 6 2 5          # on the layer above, over the first tile
put 3 5 5 1 5          # covered: stays
put 3 17 5 1 4
# Four tiles can be played: their winnable rate follows once the clicks pause.
wait_state '^editor_winnable Winnable: [0-9]+ % (±[0-9]+ )?of 1,000 deals$' 30 && ok ||
  bad "no winnable rate in the editor bar ($(state editor_winnable))"
sleep 0.3; shot editor
grep -q '^anchor 6 6 2$' "$work/state" && ok || bad "no tile on layer 2"

key ctrl+x             # Move to bottom \/
wait_state '^anchor 5 6 1$' 5 && ok || bad "Move to bottom did not move the layout"
key ctrl+s             # Move to left <
wait_state '^anchor 4 6 1$' 5 && ok || bad "Move to left did not move the layout"
grep -q '^anchor 5 7 2$' "$work/state" && ok || bad "the upper layer did not move with the rest"

read -r x y <<<"$(state namefield)"
xdotool mousemove "$x" "$y" click --repeat 3 1
xdotool key ctrl+a
xdotool type --delay 20 "Tiny"
wait_state '^editname Tiny$' 5 && ok || bad "the name field did not take the name ($(state editname))"
# The menu's keys win over the name field that has the keyboard: Ctrl+E
# moves up, and Ctrl+X with the name selected moves down instead of
# cutting the name.
xdotool key ctrl+e
wait_state '^anchor 4 5 1$' 5 && ok || bad "Ctrl+E in the name field did not move to the top"
xdotool key ctrl+a ctrl+x
wait_state '^anchor 4 6 1$' 5 && ok || bad "Ctrl+X in the name field did not move to the bottom"
wait_state '^editname Tiny$' 2 && ok || bad "Ctrl+X cut the name ($(state editname))"
xdotool key End BackSpace y
wait_state '^editname Tiny$' 5 && ok || bad "the name field lost its own keys ($(state editname))"

# "Try it" (the first item, "Save", is off for a new layout).
if menu_item Editor1 2 '^mode (1|8)$'; then :; fi
d=$(wait_window "Tavoru" 10)
[ -n "$d" ] && { xdotool windowfocus --sync "$d" 2>/dev/null; xdotool key Return; }
wait_state '^mode 1$' 10 && ok || bad "Try it did not start a game ($(state mode))"
wait_state '^tiles 4$' 5 && ok || bad "the game is not on the four tiles ($(state tiles))"
wait_state '^layout .*/Layouts/Temporary.lay$' 5 && ok || bad "the layout in use is not Temporary.lay ($(state layout))"
lay="$work/Layouts/Temporary.lay"
[ "$(sed -n 2p "$lay" 2>/dev/null)" = $'Tiny\r' ] && ok || bad "Temporary.lay is not named Tiny"
[ "$(sed -n 3p "$lay" | tr -cd 1 | wc -c)" = 4 ] && ok || bad "Temporary.lay does not hold four tiles"
sleep 0.3; shot tried

# "Edit Layout" opens it again, with "Save" on; "Exit" with nothing changed
# goes back to it without a question.
menu_item Layout1 3 '^mode 8$' && ok || bad "Edit Layout did not open the editor"
wait_state '^editor 4 [0-9]+ 0 1$' 5 && ok || bad "the edited layout does not have its tiles ($(state editor))"
menu_item Editor1 4 '^mode 1$' && ok || bad "Exit did not leave the editor ($(state mode))"
wait_state '^tiles 4$' 5 && ok || bad "Exit did not go back to the layout ($(state tiles))"
wait_state '^menu File1 ' 5 && ok || bad "the main menu is not back"

# Unsaved edits: Esc asks first, and Cancel (Esc again) keeps the editor
# and the program; "Exit" asks too, and Save (the default) writes them.
menu_item Layout1 3 '^mode 8$' && ok || bad "Edit Layout did not open the editor a second time"
before=$(sed -n 3p "$lay")
key ctrl+d
wait_state '^anchor 5 6 1$' 5 && ok || bad "Move to right did not move the layout"
key Escape
d=$(wait_window "Tavoru" 10)
[ -n "$d" ] && ok || bad "Esc with unsaved edits asked nothing"
[ -n "$d" ] && { xdotool windowfocus --sync "$d" 2>/dev/null; xdotool key Escape; }
for i in $(seq 1 50); do [ -z "$(xdotool search --onlyvisible --name '^Tavoru$' 2>/dev/null)" ] && break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && ok || bad "Cancel did not keep the program"
wait_state '^mode 8$' 5 && ok || bad "Cancel left the editor ($(state mode))"
menu_item Editor1 4 '^mode (1|8)$'
d=$(wait_window "Tavoru" 10)
[ -n "$d" ] && ok || bad "Exit with unsaved edits asked nothing"
[ -n "$d" ] && { xdotool windowfocus --sync "$d" 2>/dev/null; xdotool key Return; }
wait_state '^mode 1$' 10 && ok || bad "Save did not leave the editor for a game ($(state mode))"
[ "$(sed -n 3p "$lay")" != "$before" ] && ok || bad "Save did not write the moved layout"

escape_closes
game_pid=""
finish
