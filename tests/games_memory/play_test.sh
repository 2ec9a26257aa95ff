#!/usr/bin/env bash
# tavoru-cli play memory: a mismatch costs two seconds, a pair goes after ten
# ticks, clicks while a pair is shown are dropped, and a whole game ends.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"

a=$("$cli" play memory --level hard --time 12:00:00.000) || bad "hard deal failed"
for line in "tiles 60" "1 14 9 1" "2 22 7 1" "moves 0" "time 0" "status Mahjongg Memory started."; do
  has "$a" "$line" hard
done
e=$("$cli" play memory --time 12:00:00.000) || bad "easy deal failed"
has "$e" "tiles 32" easy

# Tile numbers 4k+1 to 4k+4 are one kind: 1 and 5 differ, 1 and 2 match.
{
  echo "pick 1"; echo "pick 5"; echo "pick 2"  # the third pick is dropped
  echo "tick 9"; echo "dump"; echo "tick 1"; echo "dump"
  echo "pick 1"; echo "pick 2"; echo "tick 10"; echo "dump"
  for n in $(seq 3 2 31); do echo "pick $n"; echo "pick $((n + 1))"; echo "tick 10"; done
  echo "pick 1"
} > "$tmp/play.txt"
out=$("$cli" play memory --time 12:00:00.000 --script "$tmp/play.txt") || bad "script run failed"
shown=$(awk '/^tiles/{n++} n==1' <<< "$out")
judged=$(awk '/^tiles/{n++} n==2' <<< "$out")
pair=$(awk '/^tiles/{n++} n==3' <<< "$out")
end=$(awk '/^tiles/{n++} n==4' <<< "$out")
has "$shown" "time 0" "while shown"
has "$judged" "time 2" "after the mismatch"
has "$judged" "tiles 32" "after the mismatch"
has "$pair" "tiles 30" "after the pair"
grep -q "^1 " <<< "$pair" && bad "tile 1 still there" || ok
grep -q '^2 ' <<< "$pair" && bad "tile 2 still there" || ok
has "$end" "tiles 0" "at the end"
has "$end" "time 10" "at the end"  # 170 ticks: 8 seconds, plus 2

expect_refusal() {
  local what=$1; shift
  "$cli" play memory "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  if [ $rc -eq 2 ] && [ "$(wc -l < "$tmp/err")" = 1 ]; then ok
  else bad "$what: rc=$rc stderr=$(cat "$tmp/err")"; fi
}
printf 'pick -3\n' > "$tmp/neg.txt"
printf 'click 3 3\n' > "$tmp/click.txt"
expect_refusal "unknown level" --level 3 --time 12:00:00.000
expect_refusal "negative pick" --time 12:00:00.000 --script "$tmp/neg.txt"
expect_refusal "another game's line" --time 12:00:00.000 --script "$tmp/click.txt"
expect_refusal "bad time" --time 25:00:00.000

finish
