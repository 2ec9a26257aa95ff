#!/usr/bin/env bash
# tavoru-cli edit: a layout built, refused, moved, tried and saved from a
# script, the dump's shape, and status 2 with the line number of a bad line.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"
mkdir -p "$tmp/prog/Layouts"

cat > "$tmp/build.txt" <<'S'
# a corner tile, a refused neighbour, a tile on the layer above
place 1 1 1
place 2 1 1
place 5 1 1
place 9 1 1
place 2 2 2
place 9 9 2
take 1 1 1
dump
place 13 1 1
try
take 13 1 1
move left
move right
move down
name   Little one  
try
place 20 10 1
S
out=$("$cli" edit --script "$tmp/build.txt" --dir "$tmp/prog") || bad "edit failed: $out"
first=$(printf '%s\n' "$out" | sed -n 1,8p)
expected=$(printf 'tiles 4\nfree 3\nneeded 0\n1 1 1\n5 1 1\n9 1 1\n2 2 2\nstatus       ')
[ "$first" = "$expected" ] && ok || bad "first dump: $first"
last=$(printf '%s\n' "$out" | sed -n '9,$p')
expected=$(printf 'tiles 4\nfree 3\nneeded 0\n2 2 1\n6 2 1\n10 2 1\n3 3 2')
[ "$(printf '%s\n' "$last" | head -7)" = "$expected" ] && ok || bad "final dump: $last"
has "$last" 'status Layout saved as "Temporary.lay". Click on "Edit layout" to call the layout editor and save it under a definitive name.' "try"
lay="$tmp/prog/Layouts/Temporary.lay"
[ "$(sed -n 1p "$lay")" = $'Tavoru 6.0\r' ] && ok || bad "Temporary.lay header: $(sed -n 1p "$lay")"
[ "$(sed -n 2p "$lay")" = $'Little one\r' ] && ok || bad "Temporary.lay name: $(sed -n 2p "$lay")"

# A refused save says why on the status line and the script goes on.
printf 'place 1 1 1\nsave %s\ndump\nplace 5 1 1\nplace 9 1 1\nplace 13 1 1\n' "$tmp/Four.lay" > "$tmp/refused.txt"
out=$("$cli" edit --script "$tmp/refused.txt" --dir "$tmp/prog") || bad "refused save failed"
has "$out" 'status You haven'"'"'t finished building the layout yet ! The "Tiles left" indicator must be a multiple of 4...' "refused save"
has "$out" 'tiles 4' "refused save"
[ -e "$tmp/Four.lay" ] && bad "a refused save wrote a file" || ok

# Editing a layout: it opens with its tiles, and "save FILE" writes the copy.
printf 'take 3 3 2\nplace 14 2 1\nsave %s\n' "$tmp/Copy.lay" > "$tmp/copy.txt"
out=$("$cli" edit "$lay" --script "$tmp/copy.txt" --dir "$tmp/prog") || bad "edit of a layout failed"
has "$out" 'tiles 4' "edited layout"
has "$out" '14 2 1' "edited layout"
hasnt "$out" '3 3 2' "edited layout"
[ "$(sed -n 2p "$tmp/Copy.lay")" = $'Little one\r' ] && ok || bad "Copy.lay name"

# Bad lines, bad files: status 2, one line on standard error.
expect_refusal() {
  local what=$1 want=$2; shift 2
  "$cli" "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  if [ $rc -eq 2 ] && [ "$(wc -l < "$tmp/err")" = 1 ] && grep -q -- "$want" "$tmp/err"; then ok
  else bad "$what: rc=$rc stderr=$(cat "$tmp/err")"; fi
}
for bad_line in 'place 1 x 1' 'place 1 1' 'move sideways' 'fly away' 'try now' 'take' 'dump 2'; do
  printf 'place 1 1 1\n# a comment\n%s\nplace 5 1 1\n' "$bad_line" > "$tmp/bad.txt"
  expect_refusal "bad line '$bad_line'" ':3: bad line' edit --script "$tmp/bad.txt" --dir "$tmp/prog"
done
: > "$tmp/empty.lay"
head -c 3000 /dev/urandom > "$tmp/binary.lay"
expect_refusal "no script" 'script' edit --dir "$tmp/prog"
expect_refusal "missing script" 'cannot open' edit --script "$tmp/none.txt" --dir "$tmp/prog"
expect_refusal "missing layout" 'missing.lay' edit "$tmp/missing.lay" --script "$tmp/copy.txt" --dir "$tmp/prog"
expect_refusal "empty layout" 'header' edit "$tmp/empty.lay" --script "$tmp/copy.txt" --dir "$tmp/prog"
expect_refusal "binary layout" 'header' edit "$tmp/binary.lay" --script "$tmp/copy.txt" --dir "$tmp/prog"
finish
