#!/usr/bin/env bash
# The real window with an empty file as its default background, then as its
# default tileset: the error is shown once, dismissing it leaves a running
# program at the welcome panel, and a deal is played on a board whose tiles
# can be seen.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
src=$(cd "$1" && pwd)
start_display

# empty_default FOLDER FILE TWIN: FILE becomes 0 bytes and TWIN disappears.
empty_default() {
  rm "$work/$1"
  mkdir "$work/$1"
  local f; for f in "$src/$1"/*; do ln -s "$f" "$work/$1/"; done
  rm -f "$work/$1/$2" "$work/$1/$3"
  : >"$work/$1/$2"
}

for case in "Backgrounds Garden.jpg Garden.bmp" "Tilesets Ivory.bmp Ivory.jpg"; do
  set -- $case
  fresh_program_dir "$src"
  empty_default "$@"
  settings_file
  start_game
  close_dialog 20 && ok || bad "$2: no error box"
  wait_state '^mode 9$' && ok || bad "$2: the welcome panel did not come"
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null && ok || bad "$2: the program died after the error box"
  grep -q '^samegame 0 0$' "$work/state" && ok || bad "$2: a game was dealt during start-up"
  key F2
  wait_state '^mode 1$' && ok || bad "$2: F2 did not start a solitaire game"
  wait_state '^tiles 144$' && ok || bad "$2: not 144 tiles"
  wait_state '^moves [1-9]' && ok || bad "$2: no moves counted after the deal"
  key ctrl+h
  wait_state '^hint [1-9][0-9]* [1-9]' && ok || bad "$2: Hint marked no pair"
  sleep 0.3
  shot "board_$2"
  read -r ax ay <<<"$(state hintA)"
  read -r bx by <<<"$(state hintB)"
  xdotool mousemove "$ax" "$ay" click 1
  sleep 0.3
  xdotool mousemove "$bx" "$by" click 1
  wait_state '^tiles 142$' && ok || bad "$2: clicking the hinted pair did not remove it"
  xdotool mousemove 5 5
  sleep 1.2
  shot "after_$2"
  # The tile's face was on the screen: its place looks different without it.
  crop="24x24+$((ax - 12))+$((ay - 12))"
  convert "$work/board_$2.png" -crop "$crop" +repage "$work/a.png"
  convert "$work/after_$2.png" -crop "$crop" +repage "$work/b.png"
  changed=$(compare -metric AE -fuzz 6% "$work/a.png" "$work/b.png" null: 2>&1)
  [ "${changed%%.*}" -gt 150 ] 2>/dev/null && ok || bad "$2: no tile face was drawn ($changed pixels changed)"
  stop_game
  rm -rf "$work"
done
finish
