#!/usr/bin/env bash
# Runs every benchmark: the Google Benchmark programs, the comparison of the
# resampler with its peers, and the start-up measurement of the window.
set -u
build=${1:-build}
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
if [ -x bench/resample_vs_peers.sh ]; then
  echo "== resampling against Pillow and libvips"
  bench/resample_vs_peers.sh "$build"
fi
if [ -x "$build/Tavoru/tavoru" ]; then
  echo "== start-up"
  bench/startup.sh "$build/Tavoru"
fi
