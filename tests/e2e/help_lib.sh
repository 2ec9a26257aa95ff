# Steps shared by the help window tests: windows found by name, menus
# opened by a click, pages compared with the text the reader extracts.
gone() {  # gone REGEX: the state no longer matches
  local i; for i in $(seq 1 200); do grep -qE "$1" "$work/state" || return 0; sleep 0.05; done; return 1
}
# wait_popup [SECONDS]: a window of the game other than the main one is
# shown (an open menu).
wait_popup() {
  local i
  for i in $(seq 1 $((${1:-5} * 20))); do
    xdotool search --onlyvisible --class tavoru 2>/dev/null | grep -qvx "$wid" && return 0
    sleep 0.05
  done
  return 1
}
# menu_item MENU DOWNS REGEX: opens a menu of the menu bar and takes its
# n-th item; the state then matches REGEX.  The keys wait for the open menu,
# which a slow machine may show late.
menu_item() {
  local x y try
  read -r x y <<<"$(state "menu $1")"
  [ -n "$x" ] || { bad "menu $1 is not in the state file"; return; }
  for try in 1 2 3; do
    xdotool mousemove "$x" "$y" click 1
    wait_popup 5 && break
  done
  xdotool key --repeat "$2" --delay 80 Down
  xdotool key Return
  wait_state "$3" || true
}
# first_line PAGE: the first paragraph of a help file, as the reader gives it.
first_line() { "$cli" help "$work/Help/$1" | head -1 | sed 's/\*\*//g'; }
# check_page NAME FILE HOW: the viewer shows page NAME with the text of FILE.
check_page() {
  if wait_state "^help $1 [1-9]"; then ok; else bad "$3 did not show page $1 ($(state help))"; return; fi
  [ "$(state helpfirst)" = "$(first_line "$2")" ] && ok || bad "$3: page $1 shows '$(state helpfirst)'"
}
close_help() {
  local d; d=$(wait_window "$1")
  [ -n "$d" ] || { bad "no window '$1'"; return; }
  xdotool windowfocus --sync "$d" 2>/dev/null; xdotool key Return
  gone '^help ' && ok || bad "'Return to Tavoru' did not close the viewer"
}

