#!/usr/bin/env bash
# tavoru-cli deal and moves: stable output, and one clear line with status 2
# for every kind of bad input.
set -u
cli=$1; here=$2; progdir=$3
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"

map() {  # map FILE HEADER NAME CELLS... : writes a .lay with tiles at the given 0-based indexes
  local file=$1 header=$2 name=$3; shift 3
  python3 - "$file" "$header" "$name" "$@" <<'PY'
import sys
f, header, name, *cells = sys.argv[1:]
m = ['0'] * 3400
for c in cells: m[int(c)] = '1'
open(f, 'w', newline='').write(header + '\r\n' + name + '\r\n' + ''.join(m) + '\r\n')
PY
}

map "$tmp/row.lay" "Tavoru 6.0" Row 0 4 8 12 16 20 24 28 102 106 110 114

# Stable output, and the expected shape of it.
for flags in "" "--winnable"; do
  a=$("$cli" deal "$tmp/row.lay" --seed 17 $flags) || bad "deal $flags failed"
  b=$("$cli" deal "$tmp/row.lay" --seed 17 $flags)
  [ "$a" = "$b" ] && ok || bad "deal $flags differs between runs"
  [ "$(echo "$a" | head -1)" = "12" ] && ok || bad "deal $flags: first line is not the tile count"
  [ "$(echo "$a" | wc -l)" = "13" ] && ok || bad "deal $flags: not 12 tile lines"
  [ "$(echo "$a" | sed -n 2p | cut -d' ' -f1)" = "1" ] && ok || bad "deal $flags: tiles not in order"
done
out=$("$cli" moves "$tmp/row.lay" --seed 17)
echo "$out" | grep -qx 'free 1 2 3 4 5 6 7 8 9 10 11 12' && ok || bad "moves: free list: $out"
echo "$out" | grep -qx 'moves 9' && ok || bad "moves: count: $out"

# The golden deals of the "Traditional" layout.
if [ -f "$progdir/Layouts/Traditional.lay" ]; then
  for g in "$here"/golden/*.txt; do
    [ -f "$g" ] || continue
    args=$(head -1 "$g" | sed -e 's/^# //' -e "s|PROGDIR|$progdir|")
    got=$(eval "\"$cli\" $args" 2>&1 | sed "s|$progdir|PROGDIR|")
    [ "$got" = "$(tail -n +2 "$g")" ] && ok || bad "golden $(basename "$g") differs"
  done
fi

# Bad input: status 2 and exactly one line on standard error.
expect_refusal() {
  local what=$1; shift
  "$cli" "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  if [ $rc -eq 2 ] && [ "$(wc -l < "$tmp/err")" = 1 ] && [ ! -s "$tmp/out" ]; then ok
  else bad "$what: rc=$rc stderr=$(cat "$tmp/err")"; fi
}
map "$tmp/header.lay" "Tavoru 7.0" X 0 4
map "$tmp/odd.lay" "Tavoru 6.0" Odd 0 4 8
map "$tmp/stack.lay" "Tavoru 6.0" Stack 0 680
python3 -c "
m=['1']*150+['0']*3250
open('$tmp/big.lay','w',newline='').write('Tavoru 3.0\r\nBig\r\n'+''.join(m)+'\r\n')"
: > "$tmp/empty.lay"
head -c 20 "$tmp/row.lay" > "$tmp/truncated.lay"
printf '000000000\r\n' > "$tmp/short.shp"
expect_refusal "missing file" deal "$tmp/missing.lay" --seed 1
expect_refusal "unknown header" deal "$tmp/header.lay" --seed 1
expect_refusal "odd count" deal "$tmp/odd.lay" --seed 1
expect_refusal "two stacked" moves "$tmp/stack.lay" --seed 1
expect_refusal "over 144" deal "$tmp/big.lay" --seed 1 --winnable
expect_refusal "empty file" deal "$tmp/empty.lay" --seed 1
expect_refusal "truncated file" deal "$tmp/truncated.lay" --seed 1
expect_refusal "short shp" deal "$tmp/short.shp" --seed 1
expect_refusal "no seed" deal "$tmp/row.lay"
expect_refusal "bad seed" deal "$tmp/row.lay" --seed -4
expect_refusal "unknown option" deal "$tmp/row.lay" --seed 1 --fast
expect_refusal "unknown command" shuffle "$tmp/row.lay"
expect_refusal "two files" deal "$tmp/row.lay" "$tmp/row.lay" --seed 1

# Dealing, listing moves and playing never load the picture libraries: the
# tool links none of them, and loads its picture module only for a picture
# command.
ldd "$cli" | grep -q 'libQt6' && bad "tavoru-cli links Qt: $(ldd "$cli" | grep -o 'libQt6[A-Za-z]*' | tr '\n' ' ')"
for call in "deal $tmp/row.lay --seed 1" "moves $tmp/row.lay --seed 1"; do
  LD_DEBUG=files "$cli" $call 2>&1 >/dev/null | grep -q 'tavoru-cli-pictures\|libQt6' && bad "$call loads the picture module"
done
LD_DEBUG=files "$cli" stretch 2>&1 >/dev/null | grep -q 'file=.*tavoru-cli-pictures.so' || bad "stretch does not load the picture module"
"$cli" --help | grep -q '^  render' || bad "--help lists no picture command"

# preview: the chooser's 206x138 miniature, tiles drawn over plain purple.
"$cli" preview "$tmp/row.lay" -o "$tmp/mini.png" && ok || bad "preview of a layout failed"
[ "$(identify -format '%wx%h' "$tmp/mini.png" 2>/dev/null)" = 206x138 ] && ok || bad "preview is not 206x138"
[ "$(convert "$tmp/mini.png" -format '%[pixel:p{1,1}]' info: 2>/dev/null)" = "srgb(128,0,128)" ] && ok ||
  bad "preview background is $(convert "$tmp/mini.png" -format '%[pixel:p{1,1}]' info: 2>/dev/null)"
for bad_input in "$tmp/none.lay" /dev/null; do
  "$cli" preview "$bad_input" -o "$tmp/bad.png" 2>/dev/null; [ $? -eq 2 ] && [ ! -e "$tmp/bad.png" ] && ok || bad "preview of $bad_input"
done

finish
