#!/usr/bin/env bash
# Starts Tavoru from the assembled program directory.  Without a display it
# starts a virtual one, saves screenshots and prints where they are.
set -euo pipefail
build=${1:-build}
dir="$build/Tavoru"
if [ ! -x "$dir/tavoru" ]; then
  echo "The window is not built yet; dealing the Traditional layout with tavoru-cli:"
  exec "$dir/tavoru-cli" deal "$dir/Layouts/Traditional.lay" --seed 1 --winnable
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$dir/tavoru"
fi
exec scripts/headless_run.sh "$dir"
