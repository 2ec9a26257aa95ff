#!/usr/bin/env bash
# Runs the game on a virtual display, saves screenshots of the welcome panel
# and of a dealt board, and prints where they are.
set -euo pipefail
dir=$(cd "${1:?program directory}" && pwd)
out=${2:-$dir/../screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x960x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
"$dir/tavoru" >/dev/null 2>&1 &
game=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
# The very first start asks for a language: take the one preselected.
picker=$(timeout 5 xdotool search --sync --onlyvisible --name "^Welcome to Tavoru$" 2>/dev/null | head -1)
if [ -n "$picker" ]; then
  xdotool windowfocus --sync "$picker" >/dev/null 2>&1 || true
  xdotool key Return
fi
sleep 2
xdotool windowfocus --sync "$wid" >/dev/null 2>&1 || true
import -window root "$out/welcome.png"
xdotool key F2
sleep 1.5
import -window root "$out/board.png"
echo "Screenshots:"
echo "  $out/welcome.png"
echo "  $out/board.png"
