#!/usr/bin/env bash
# tavoru-cli solve: one verdict line per deal, a summary that adds up, the
# same answers on several threads, winning lines that play, and status 2
# with one line for bad input.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"

python3 - "$tmp/row.lay" <<'PY'
import sys
m = ['0'] * 3400
for c in range(0, 16, 2): m[c] = '1'   # one row of eight: only its ends are free
open(sys.argv[1], 'w', newline='').write('Tavoru 6.0\r\nRow\r\n' + ''.join(m) + '\r\n')
PY

out=$("$cli" solve "$tmp/row.lay" --seed 1 --count 40) || bad "solve failed"
body=$(echo "$out" | head -n 40)
summary=$(echo "$out" | tail -n 1)
[ "$(echo "$out" | wc -l)" = 41 ] && ok || bad "not 40 verdicts and a summary"
echo "$body" | grep -Evq '^[0-9]+ (won( [0-9]+ [0-9]+){4}|lost|unknown)$' && bad "malformed verdict: $body" || ok
[ "$(echo "$body" | cut -d' ' -f1 | tr '\n' ' ')" = "$(seq 1 40 | tr '\n' ' ')" ] && ok || bad "seeds not in order"
won=$(echo "$body" | grep -c ' won'); lost=$(echo "$body" | grep -c ' lost$')
echo "$summary" | grep -Eq "^deals 40 won $won lost $lost unknown 0 ms-per-deal [0-9]+\.[0-9]+$" && ok || bad "summary: $summary"
[ "$won" -gt 0 ] && [ "$lost" -gt 0 ] && ok || bad "a row of eight should give both answers ($won won, $lost lost)"

# Several threads give the same lines.
two=$("$cli" solve "$tmp/row.lay" --seed 1 --count 40 --jobs 2 | head -n 40)
[ "$two" = "$body" ] && ok || bad "--jobs 2 answers differently"

# Every winning line plays on the deal: each pair is the two ends of the row
# at that moment and of one kind.
while read -r seed verdict rest; do
  [ "$verdict" = won ] || continue
  deal=$("$cli" deal "$tmp/row.lay" --seed "$seed" | tail -n +2)
  python3 - "$rest" <<PY || bad "seed $seed: line $rest does not play"
import sys
pos = {}
for l in """$deal""".split('\n'):
    n, x, y, z = map(int, l.split()); pos[n] = x
line = list(map(int, sys.argv[1].split()))
for a, b in zip(line[::2], line[1::2]):
    ends = {min(pos, key=pos.get), max(pos, key=pos.get)}
    assert {a, b} == ends and (a - 1) // 4 == (b - 1) // 4, (a, b)
    del pos[a], pos[b]
assert not pos
PY
  ok
done <<< "$body"

# The vertical rule: in a row every tile has open ends above and below.
vert=$("$cli" solve "$tmp/row.lay" --seed 1 --count 40 --vertical | tail -n 1)
[ "$vert" != "${vert/won 40 lost 0/}" ] && ok || bad "vertical: $vert"

expect_refusal() {
  local what=$1; shift
  "$cli" "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  if [ $rc -eq 2 ] && [ "$(wc -l < "$tmp/err")" = 1 ] && [ ! -s "$tmp/out" ]; then ok
  else bad "$what: rc=$rc stderr=$(cat "$tmp/err")"; fi
}
# rate: the same deals, counted as the layout chooser shows them.
rate=$("$cli" rate "$tmp/row.lay" --count 40 --jobs 2) || bad "rate failed"
pct=$(( (200 * won + 40) / 80 ))
echo "$rate" | grep -Eq "^deals 40 won $won lost $lost unknown 0 winnable $pct % ms-per-deal [0-9]+\.[0-9]+$" && ok ||
  bad "rate: $rate (solve found $won won, $lost lost)"
expect_refusal "rate: no layout" rate
expect_refusal "rate: count 0" rate "$tmp/row.lay" --count 0
expect_refusal "rate: missing file" rate "$tmp/missing.lay"

expect_refusal "no seed" solve "$tmp/row.lay"
expect_refusal "no layout" solve --seed 1
expect_refusal "missing file" solve "$tmp/missing.lay" --seed 1
expect_refusal "count 0" solve "$tmp/row.lay" --seed 1 --count 0
expect_refusal "past the last seed" solve "$tmp/row.lay" --seed 2147483647 --count 2
expect_refusal "jobs 0" solve "$tmp/row.lay" --seed 1 --jobs 0
expect_refusal "bad limit" solve "$tmp/row.lay" --seed 1 --limit many
expect_refusal "unknown option" solve "$tmp/row.lay" --seed 1 --quick

finish
