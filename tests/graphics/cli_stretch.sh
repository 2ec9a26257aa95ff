#!/usr/bin/env bash
# Usage: cli_stretch.sh TAVORU-CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

convert -size 40x30 gradient:red-blue -type TrueColor "BMP3:$work/in.bmp" || { echo "convert failed"; exit 1; }
convert "$work/in.bmp" -quality 90 "$work/in.jpg"

# Good runs: BMP and PNG out, named and default filters, JPEG in.
"$cli" stretch "$work/in.bmp" "$work/out.bmp" --size 80x45 --filter Lanczos3 || fail "bmp run"
[ "$(identify -format '%m %wx%h' "$work/out.bmp" 2>/dev/null)" = "BMP3 80x45" ] || fail "out.bmp is not an 80x45 BMP"
[ "$(od -An -tu2 -j28 -N2 "$work/out.bmp" | tr -d ' ')" = 24 ] || fail "out.bmp is not 24-bit"
"$cli" stretch "$work/in.jpg" "$work/out.PNG" --size 20x15 || fail "png run"
[ "$(identify -format '%m %wx%h' "$work/out.PNG" 2>/dev/null)" = "PNG 20x15" ] || fail "out.PNG is not a 20x15 PNG"
"$cli" stretch "$work/in.bmp" "$work/same.bmp" --size 40x30 --filter box || fail "box run"
cmp -s <(tail -c +55 "$work/in.bmp") <(tail -c +55 "$work/same.bmp") || fail "Box at the same size changed the pixels"

# Bad input: status 2 and exactly one line on standard error.
printf 'BM\1\2' > "$work/broken.bmp"
bad_runs=(
  "$work/missing.bmp $work/o.bmp --size 10x10"
  "$work/broken.bmp $work/o.bmp --size 10x10"
  "$work/in.bmp $work/o.bmp --size 10"
  "$work/in.bmp $work/o.bmp --size 0x10"
  "$work/in.bmp $work/o.bmp --size 40000x10"
  "$work/in.bmp $work/o.bmp --size 10x10 --filter Gauss"
  "$work/in.bmp $work/o.bmp"
  "$work/in.bmp --size 10x10"
  "$work/in.bmp $work/o.bmp --size 10x10 --sharpen"
  "$work/in.bmp $work/nodir/o.bmp --size 10x10"
)
for run in "${bad_runs[@]}"; do
  # shellcheck disable=SC2086
  "$cli" stretch $run 2> "$work/err" > /dev/null
  status=$?
  [ $status -eq 2 ] || fail "status $status for: $run"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "not one line on stderr for: $run: $(cat "$work/err")"
done
[ ! -e "$work/o.bmp" ] || fail "a refused run wrote its output"

[ $failures -eq 0 ] && echo "all stretch checks passed"
exit $((failures > 0))
