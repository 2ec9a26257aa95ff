#!/usr/bin/env bash
# tavoru-cli play rivers: the deal of a fixed time of day, a slid pair taken
# and given back, penalties, and refusals of bad input.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"

# The Easy deal at noon, twice the same.
a=$("$cli" play rivers --time 12:00:00.000) || bad "easy deal failed"
b=$("$cli" play rivers --level easy --time 12:00:00.000)
[ "$a" = "$b" ] && ok || bad "easy deal differs between runs"
for line in "tiles 84" "1 14 8 1" "84 20 16 1" "moves 11" "time 0" "status Mahjongg Rivers started."; do
  has "$a" "$line" easy
done
[ "$(grep -c '^[0-9]* [0-9]* [0-9]* 1$' <<< "$a")" = 84 ] && ok || bad "easy: not 84 tiles on layer 1"

h=$("$cli" play rivers --level hard --time 12:00:00.000) || bad "hard deal failed"
has "$h" "tiles 144" hard
has "$h" "moves 9" hard
[ "$(grep -c '^[0-9]* [0-9]* [0-9]* 2$' <<< "$h")" = 72 ] && ok || bad "hard: not 72 tiles on layer 2"

# Tiles 5 (6,16) and 6 (14,16) are joined around the bottom edge; tile 5
# slides there, both go, and Back puts tile 5 back where it was.
cat > "$tmp/play.txt" <<'SCRIPT'
# pick the first tile, then its partner
pick 5
pick 6
dump
back
dump
hint
shuffle
tick 20
SCRIPT
out=$("$cli" play rivers --time 12:00:00.000 --script "$tmp/play.txt") || bad "script run failed"
first=$(awk '/^tiles/{n++} n==1' <<< "$out")
second=$(awk '/^tiles/{n++} n==2' <<< "$out")
last=$(awk '/^tiles/{n++} n==3' <<< "$out")
has "$first" "tiles 82" "after the pair"
hasnt "$first" "5 6 16 1" "after the pair"
hasnt "$first" "6 14 16 1" "after the pair"
has "$second" "tiles 84" "after back"
has "$second" "5 6 16 1" "after back"
has "$second" "6 14 16 1" "after back"
has "$last" "time 81" "hint, shuffle and one second"
has "$last" "status Tiles shuffled. 40 seconds penalty." "shuffle"

# With the slide off the dump after the pair is the same.
off=$("$cli" play rivers --time 12:00:00.000 --no-slide --script "$tmp/play.txt")
[ "$(awk '/^tiles/{n++} n==1' <<< "$off")" = "$first" ] && ok || bad "--no-slide changes the result"

# Bad input: status 2, one line on standard error.
expect_refusal() {
  local what=$1; shift
  "$cli" play rivers "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  if [ $rc -eq 2 ] && [ "$(wc -l < "$tmp/err")" = 1 ]; then ok
  else bad "$what: rc=$rc stderr=$(cat "$tmp/err")"; fi
}
printf 'pick 0\n' > "$tmp/zero.txt"
printf 'pick 145\n' > "$tmp/big.txt"
printf 'pick five\n' > "$tmp/word.txt"
printf 'pick 1 2\n' > "$tmp/two.txt"
printf 'key left\n' > "$tmp/key.txt"
expect_refusal "unknown level" --level medium --time 12:00:00.000
expect_refusal "pick 0" --time 12:00:00.000 --script "$tmp/zero.txt"
expect_refusal "pick 145" --time 12:00:00.000 --script "$tmp/big.txt"
expect_refusal "pick a word" --time 12:00:00.000 --script "$tmp/word.txt"
expect_refusal "pick two" --time 12:00:00.000 --script "$tmp/two.txt"
expect_refusal "another game's line" --time 12:00:00.000 --script "$tmp/key.txt"

finish
