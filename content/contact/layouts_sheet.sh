#!/usr/bin/env bash
# Writes the contact sheet of every layout: each one dealt and drawn small,
# labelled with its name, on one PNG.
set -euo pipefail
cli=$1 progdir=$2 out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
for f in "$progdir"/Layouts/*.lay "$progdir"/Layouts/*.shp; do
  [ -f "$f" ] || continue
  i=$((i + 1))
  name=$(basename "$f")
  name=${name%.lay}
  QT_QPA_PLATFORM=offscreen "$cli" render "$f" --seed 1 --winnable --size 352x234 -o "$tmp/$(printf %03d $i).png" 2>/dev/null
  convert "$tmp/$(printf %03d $i).png" -gravity south -background '#f7f1e3' -font DejaVu-Sans -pointsize 13 \
    -splice 0x20 -annotate +0+2 "$name" "$tmp/$(printf %03d $i).png"
done
montage "$tmp"/*.png -tile 6x -geometry +6+6 -background '#3a3a3a' "$out"
