#!/usr/bin/env bash
# Start-up benchmark: time from launch to the welcome panel, and idle CPU in
# the welcome panel with animations off, on a virtual display.
set -u
prog=${1:-build/Tavoru}
prog=$(cd "$prog" && pwd)
runs=${RUNS:-5}
work=$(mktemp -d)
cp "$prog/tavoru" "$work/"
for d in Tilesets Small Backgrounds Musics Languages Help Layouts; do ln -s "$prog/$d" "$work/$d"; done
mkdir -p "$work/Savegame"
n=171; while [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
Xvfb :$n -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
export DISPLAY=:$n
sleep 1
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)
total=0
for i in $(seq 1 "$runs"); do
  rm -f "$work/state" "$work/Tavoru.ini"
  printf '[Tavoru]\r\nAnimatePause=0\r\nLanguage=English\r\n' > "$work/Tavoru.ini"
  start=$(date +%s%N)
  TAVORU_STATE_FILE="$work/state" "$work/tavoru" >/dev/null 2>&1 & pid=$!
  until grep -q '^mode 9$' "$work/state" 2>/dev/null; do sleep 0.005; done
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  total=$((total + ms))
  echo "launch to welcome panel: ${ms} ms"
  if [ "$i" = "$runs" ]; then
    sleep 1
    t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep 10
    t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
    awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "idle CPU in the welcome panel: %.2f%% of one core\n", 100 * (b - a) / hz / 10 }'
  fi
  kill $pid; wait $pid 2>/dev/null
done
echo "mean launch to welcome panel: $((total / runs)) ms (target: under 1000 ms)"
