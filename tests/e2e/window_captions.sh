#!/usr/bin/env bash
# The real window's captions as the window manager reads them, and the menu
# shortcuts with the menu bar hidden.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
src=$(cd "$1" && pwd)
start_display
fresh_program_dir "$src"
settings_file ShowMenu=0 PauseFocus=0
start_game
wait_state '^mode 9$' && ok || bad "the welcome panel did not come"
# net_name WINDOW: the caption a window manager shows.
net_name() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
[ "$(net_name "$wid")" = "Tavoru 9.42 " ] && ok || bad "main window caption '$(net_name "$wid")'"

# No menu bar: the state file lists no menu titles, yet F2 deals.
grep -q '^menu ' "$work/state" && bad "the menu bar is shown" || ok
key F2
wait_state '^mode 1$' && ok || bad "F2 did not deal without the menu bar"
key ctrl+e
wait_state '^menu ' && ok || bad "Ctrl+E did not bring the menu bar back"
key ctrl+Insert
for i in $(seq 1 100); do grep -q '^menu ' "$work/state" || break; sleep 0.05; done
grep -q '^menu ' "$work/state" && bad "total immersion kept the menu bar" || ok
key F3
wait_state '^mode 3$' && ok || bad "F3 did not start Rivers in total immersion"
key ctrl+Insert
wait_state '^menu ' && ok || bad "Ctrl+Insert did not bring the menu bar back"

key F11
wait_state '^about 1' && ok || bad "F11 did not open the about box"
about=""
for i in $(seq 1 50); do
  about=$(xdotool search --onlyvisible --name '^About Tavoru' 2>/dev/null | head -1)
  [ -n "$about" ] && break
  sleep 0.1
done
[ -n "$about" ] && [ "$(net_name "$about")" = "About Tavoru " ] && ok ||
  bad "about box caption '$(net_name "${about:-0}")'"
finish
