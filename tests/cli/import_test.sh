#!/usr/bin/env bash
# tavoru-cli import: hand-written layouts of both foreign formats become
# Tavoru layouts that deal, solve, edit and rate like any other; refusals
# keep the run going; status 2 names an unreadable or unknown file.  Then
# `rate --all` and the script that writes the table of rates.
set -u
cli=$1; here=$2
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"

cat > "$tmp/steps.layout" <<'L'
kmahjongg-layout-v1.1
# six tiles, one half a tile down and right, one on top
w8
h4
d2
12121212
43434343
.12.....
.43.....
........
..12....
..43....
........
L
printf '[KMahjonggLayoutInfo]\nName[fr]=Marches\nName=Little Steps\n' > "$tmp/steps.desktop"
cat > "$tmp/set.map" <<'M'
<?xml version="1.0"?>
<mahjongg>
 <!-- a square of eight, then a block and a column, then two refusals -->
 <map name="Square" scorename="square">
  <layer z="0"><row y="0" left="0" right="3"/><tile x="0" y="1"/><tile x="3" y="1"/></layer>
  <column x="1.5" top="0.5" bottom="0.5" z="1"/>
  <tile x="1.5" y="0.5" z="2"/>
 </map>
 <map name="Block"><block left="0" right="1" top="0" bottom="1"/><column x="4" top="0" bottom="1"/></map>
 <map name="Odd"><row y="0" left="0" right="2"/></map>
 <map name="Huge"><block left="0" right="99" top="0" bottom="99"/></map>
</mahjongg>
M

out=$("$cli" import "$tmp/steps.layout" "$tmp/set.map" --out "$tmp/Layouts"); rc=$?
[ $rc -eq 0 ] && ok || bad "import: status $rc"
has "$out" "imported $tmp/Layouts/Little Steps.lay 6 Little Steps" "import"
has "$out" "imported $tmp/Layouts/Square.lay 8 Square" "import"
has "$out" "imported $tmp/Layouts/Block.lay 6 Block" "import"
has "$out" "refused Odd: It has an odd number of tiles." "import"
has "$out" "refused Huge: It has more than 144 tiles." "import"
[ "$(echo "$out" | wc -l)" = 5 ] && ok || bad "import: not one line per layout: $out"

# The places, exactly: the 8 x 4 half tiles of "Little Steps" centred on 34 x 20.
deal=$("$cli" deal "$tmp/Layouts/Little Steps.lay" --seed 3 | tail -n +2 | cut -d' ' -f2- | sort)
want=$(printf '%s\n' "14 9 1" "16 9 1" "18 9 1" "20 9 1" "15 11 1" "16 10 2" | sort)
[ "$deal" = "$want" ] && ok || bad "places of Little Steps: $deal"

# Imported again: a new name, never the old file replaced.
again=$("$cli" import "$tmp/steps.layout" --out "$tmp/Layouts")
has "$again" "imported $tmp/Layouts/Little Steps (2).lay 6 Little Steps (2)" "second import"

# It plays, solves, rates and edits like a layout of our own.
"$cli" solve "$tmp/Layouts/Square.lay" --seed 1 --count 20 | tail -n 1 | grep -Eq '^deals 20 won [1-9]' && ok ||
  bad "Square: no deal of 20 solved"
"$cli" rate "$tmp/Layouts/Square.lay" --count 20 | grep -Eq '^deals 20 won ' && ok || bad "Square: rate"
printf 'place 1 1 1\nplace 33 19 1\nplace 1 19 1\nplace 33 1 1\nsave %s\n' "$tmp/Edited.lay" > "$tmp/edit.txt"
edited=$("$cli" edit "$tmp/Layouts/Square.lay" --script "$tmp/edit.txt" --dir "$tmp")
echo "$edited" | grep -qx 'tiles 12' && ok || bad "edit: $edited"
head -2 "$tmp/Edited.lay" | tail -1 | grep -q '^Square' && ok || bad "edit: the name was not kept"

# Status 2, naming the file, and nothing written.
expect_refusal() {  # WHAT FILE_NAMED ARGS...
  local what=$1 named=$2; shift 2
  "$cli" "$@" > "$tmp/o" 2> "$tmp/e"; local rc=$?
  if [ $rc -eq 2 ] && [ ! -s "$tmp/o" ] && grep -qF "$named" "$tmp/e"; then ok
  else bad "$what: rc=$rc stdout=$(cat "$tmp/o") stderr=$(cat "$tmp/e")"; fi
}
head -c 4096 /dev/urandom > "$tmp/noise.bin"
expect_refusal "binary" noise.bin import "$tmp/noise.bin" --out "$tmp/none"
expect_refusal "missing" missing.map import "$tmp/missing.map" --out "$tmp/none"
expect_refusal "a good file before a bad one" noise.bin import "$tmp/set.map" "$tmp/noise.bin" --out "$tmp/none"
[ ! -e "$tmp/none" ] || [ -z "$(ls -A "$tmp/none")" ] && ok || bad "a refused run wrote layouts"

# rate --all: a table sorted by rate, and the same as CSV.
csv=$("$cli" rate --all "$tmp/Layouts/Square.lay" "$tmp/Layouts/Block.lay" "$tmp/Layouts/Little Steps.lay" --count 40 --csv)
[ "$(echo "$csv" | head -1)" = "name,tiles,winnable_percent,ci95_low,ci95_high,won,lost,unknown,deals,cpu_ms_per_deal" ] && ok ||
  bad "csv header: $(echo "$csv" | head -1)"
[ "$(echo "$csv" | wc -l)" = 4 ] && ok || bad "csv: not three rows: $csv"
echo "$csv" | tail -n +2 | cut -d, -f3 | sort -rn -c 2> /dev/null && ok || bad "csv not sorted by rate: $csv"
echo "$csv" | grep -Eq '^Block,6,[0-9.]+,[0-9.]+,[0-9.]+,[0-9]+,[0-9]+,0,40,[0-9.]+$' && ok || bad "csv row: $csv"
table=$("$cli" rate --all "$tmp/Layouts/Block.lay" --count 40)
echo "$table" | sed -n 2p | grep -Eq '^Block +6 +[0-9.]+ % +[0-9.]+ - +[0-9.]+ % +40 +[0-9.]+$' && ok || bad "table: $table"

# The table script, on copies, with a few deals.
printf '# T\n\n<!-- winnable-table:begin -->\nold\n<!-- winnable-table:end -->\n\n## After\n' > "$tmp/README.md"
printf '# Page\n\n## How often each layout can be won\n\nold\n\n## Next\n\nkept\n' > "$tmp/page.txt"
cp "$tmp/Layouts/Square.lay" "$tmp/Traditional.lay"
bash "$here/../../scripts/rate_table.sh" --cli "$cli" --count 20 --traditional-count 40 --readme "$tmp/README.md" \
  --help-page "$tmp/page.txt" "$tmp/Traditional.lay" "$tmp/Layouts/Block.lay" > /dev/null || bad "rate_table.sh failed"
grep -q '^| Block | 6 | ' "$tmp/README.md" && ok || bad "README table: $(cat "$tmp/README.md")"
grep -q '^Traditional over 40 deals: ' "$tmp/README.md" && ok || bad "README: no Traditional line"
grep -q '^## After' "$tmp/README.md" && ! grep -q '^old' "$tmp/README.md" && ok || bad "README: outside the markers"
grep -q '^Block :: 6 tiles: ' "$tmp/page.txt" && grep -q '^kept' "$tmp/page.txt" && ! grep -q '^old' "$tmp/page.txt" && ok ||
  bad "help page: $(cat "$tmp/page.txt")"

finish
