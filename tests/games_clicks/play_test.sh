#!/usr/bin/env bash
# tavoru-cli play clicks: stable fields, moves, undo, the end question, and
# refusal of bad script lines.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"
play() { "$cli" play clicks --time 08:15:00.250 "$@"; }

# The dealt field: same time, same field; its shape; the kinds of each level.
a=$(play --level easy) || bad "easy failed"
[ "$a" = "$(play --level easy)" ] && ok || bad "easy differs between runs"
[ "$(echo "$a" | head -12 | grep -cE '^[1-4]{18}$')" = 12 ] && ok || bad "easy: not 12 rows of kinds 1-4"
[ "$(echo "$a" | tail -3)" = "$(printf 'tiles 216\nmoves %s\nstatus Mahjongg Clicks started.' "$(echo "$a" | sed -n 's/^moves //p')")" ] \
  && ok || bad "easy: tail is $(echo "$a" | tail -3)"
[ "$(echo "$a" | wc -l)" = 15 ] && ok || bad "easy: not 15 lines"
h=$(play --level hard)
echo "$h" | head -12 | grep -qE '^[1-6]{18}$' && echo "$h" | head -12 | grep -q 6 && ok || bad "hard: kinds"
[ "$(play)" = "$(play --level normal)" ] && ok || bad "normal is not the default"
[ "$(echo "$(play --level normal)" | head -12 | tr -d '1-5\n')" = "" ] && ok || bad "normal: kinds above 5"
[ "$("$cli" play clicks --time 08:15:00.251 --level easy)" != "$a" ] && ok || bad "another time gave the same field"

# A click on the first pair found in the bottom row, then Back and Restart.
col=$(echo "$a" | sed -n 12p | awk '{for (i = 1; i < 18; i++) if (substr($0, i, 1) == substr($0, i + 1, 1)) { print i + 1; exit }}')
if [ -n "$col" ]; then
  printf 'click %s 13\ndump\nback\n' "$col" > "$tmp/back.txt"
  out=$(play --level easy --script "$tmp/back.txt")
  first=$(echo "$out" | head -15)
  [ "$(echo "$first" | sed -n 13p)" != "tiles 216" ] && ok || bad "the click removed nothing"
  [ "$(echo "$out" | tail -15)" = "$a" ] && ok || bad "back did not restore the deal"
  printf 'click %s 13\nrestart\n' "$col" > "$tmp/restart.txt"
  out=$(play --level easy --script "$tmp/restart.txt")
  [ "$(echo "$out" | head -14)" = "$(echo "$a" | head -14)" ] && [ "$(echo "$out" | tail -1)" = "status Game restarted." ] \
    && ok || bad "restart: $(echo "$out" | tail -3)"
else
  bad "no pair in the bottom row of the test field"
fi

# Sweep every cell until no group is left, then the end question.
awk 'BEGIN { for (n = 0; n < 40; n++) for (r = 13; r >= 2; r--) for (c = 2; c <= 19; c++) print "click", c, r }' > "$tmp/sweep.txt"
cp "$tmp/sweep.txt" "$tmp/yes.txt"; printf 'dump\ntick 1\nback\n' >> "$tmp/yes.txt"
out=$(play --level easy --script "$tmp/yes.txt") || bad "sweep failed"
before=$(echo "$out" | head -15)
echo "$before" | grep -qx 'moves 0' && ok || bad "the sweep left groups"
[ "$(echo "$out" | tail -15)" = "$before" ] && ok || bad "after Yes the game still took Back"
cp "$tmp/sweep.txt" "$tmp/no.txt"; printf 'dump\nanswer no\ntick 1\n' >> "$tmp/no.txt"
out=$(play --level easy --script "$tmp/no.txt")
t0=$(echo "$out" | head -15 | sed -n 's/^tiles //p'); t1=$(echo "$out" | tail -15 | sed -n 's/^tiles //p')
m1=$(echo "$out" | tail -15 | sed -n 's/^moves //p')
[ "$t1" -gt "$t0" ] && [ "$m1" -ge 1 ] && ok || bad "No did not undo a move ($t0 -> $t1, moves $m1)"

# Bad lines and options: status 2 and a message.
refuse() {
  local what=$1; shift
  "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  [ $rc -eq 2 ] && [ -s "$tmp/err" ] && ok || bad "$what: rc=$rc"
}
for line in 'click 1 5' 'click 20 5' 'click 2 1' 'click 2 14' 'click 2' 'click a b' 'click 2 5 7' 'pick 3'; do
  echo "$line" > "$tmp/bad.txt"
  refuse "'$line'" play --script "$tmp/bad.txt"
done
refuse "unknown level" play --level medium

finish
