#!/usr/bin/env bash
# Runs every benchmark: the Google Benchmark programs, the resampler beside
# its peers, the start of a `tavoru-cli` call, the window's start-up, idle,
# deals and memory, and the size of the program directory.
#
# A peer desktop game may be measured beside the window: set
# TAVORU_PEER_PACKAGE to a Debian package (installed with apt-get when it is
# missing) and TAVORU_PEER_COMMAND to the command that starts it.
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
if [ -n "${TAVORU_PEER_PACKAGE:-}" ] && ! dpkg -s "$TAVORU_PEER_PACKAGE" >/dev/null 2>&1; then
  apt-get install -y --no-install-recommends "$TAVORU_PEER_PACKAGE" >/dev/null
fi
if [ -x "$build/Tavoru/tavoru" ]; then
  echo "== the window: start-up, deals, idle, memory"
  python3 "$here/bench/window_bench.py" "$build/Tavoru"
fi
echo "== program directory"
printf '%-44s %8s MB\n' "$build/Tavoru" "$(du -sb "$build/Tavoru" | awk '{printf "%.1f", $1 / 1e6}')"
if [ -n "${TAVORU_PEER_PACKAGE:-}" ]; then
  printf '%-44s %8s MB\n' "peer, installed" \
    "$(dpkg-query -W -f '${Installed-Size}' "$TAVORU_PEER_PACKAGE" | awk '{printf "%.1f", $1 * 1024 / 1e6}')"
fi
echo "== what \`make run\` builds"
printf '%-44s %8s of %s build steps\n' "the program and its content" \
  "$(ninja -C "$build" -t commands tavoru tavoru-cli content | wc -l)" \
  "$(ninja -C "$build" -t commands all | wc -l)"
