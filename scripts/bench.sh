#!/usr/bin/env bash
# Runs every benchmark: the Google Benchmark programs, the resampler beside
# its peers, the start of a `tavoru-cli` call, the window's start-up, idle,
# deals and memory, and the size of the program directory.
#
# No other desktop game is installed or run: where a peer desktop game is
# the reference, its figures, measured once on this machine, are quoted.
set -u
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  if [ "$(basename "$b")" = bench_scene3d ] && [ -z "${DISPLAY:-}" ]; then
    # The 3D scene needs GLX: Mesa's software renderer on a virtual display.
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x1024x24' "$b"
    continue
  fi
  "$b" --benchmark_min_time=0.2
done
echo "== resampling beside Pillow and libvips"
bash "$here/bench/resample_vs_peers.sh" "$build"
echo "== start of a tavoru-cli call"
python3 "$here/bench/cli_bench.py" "$build/Tavoru"
if [ -x "$build/Tavoru/tavoru" ]; then
  echo "== the window: start-up, deals, idle, memory"
  python3 "$here/bench/window_bench.py" "$build/Tavoru"
fi
echo "== program directory"
size_mb=$(du -sb "$build/Tavoru" | awk '{printf "%.1f", $1 / 1e6}')
printf '%-44s %8s MB   %s\n' "$build/Tavoru" "$size_mb" \
  "$(awk -v s="$size_mb" 'BEGIN { if (s <= 15) print "goal met (<= 15 MB)"; else printf "goal missed by %.1f MB\n", s - 15 }')"
printf '%-44s %8s MB\n' "peer desktop game, installed (quoted)" "4.0"
echo "== what \`make run\` builds"
printf '%-44s %8s of %s build steps\n' "the program and its content" \
  "$(ninja -C "$build" -t commands tavoru tavoru-cli content | wc -l)" \
  "$(ninja -C "$build" -t commands all | wc -l)"
