#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a set time on its own
# corpus (grown from our seeds), then reports executions, coverage and
# faults per reader.  Usage: scripts/fuzz.sh BUILD_DIR SECONDS [READER...]
set -u
build=$1 seconds=$2; shift 2
src=$(cd "$(dirname "$0")/.." && pwd)
readers=("$@")
[ ${#readers[@]} -eq 0 ] && readers=(layout profile language bmp jpeg saved_game play_script rtf layout_play favourites winnable hall editor_save music)
report="$build/fuzz-report.txt"
: >"$report"
status=0
for r in "${readers[@]}"; do
  bin="$build/fuzz/fuzz_$r"
  [ -x "$bin" ] || { echo "$r: no fuzz target $bin" | tee -a "$report"; status=1; continue; }
  corpus="$build/corpus/$r" artifacts="$build/artifacts/$r/"
  mkdir -p "$corpus" "$artifacts"
  log="$build/fuzz-$r.log"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "$src/fuzz/seeds/$r" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | tr -dc 0-9)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | tr -dc 0-9)
  faults=$(find "$artifacts" -type f | wc -l)
  echo "$r: ${runs:-0} executions in ${seconds} s, coverage ${cov:-0} edges (${ft:-0} features), corpus $(ls "$corpus" | wc -l), faults $faults, exit $rc" | tee -a "$report"
  [ "$rc" -eq 0 ] && [ "$faults" -eq 0 ] || status=1
done
exit $status
