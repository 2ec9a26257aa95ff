#!/usr/bin/env bash
# tavoru-cli play slider: stable deals, a move and Back, a game played to a
# full board, and refusal of bad script lines.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"
play() { "$cli" play slider --time 21:05:09.007 "$@"; }

a=$(play --level easy) || bad "easy failed"
[ "$a" = "$(play --level easy)" ] && ok || bad "easy differs between runs"
[ "$(play)" = "$a" ] && ok || bad "easy is not the default"
[ "$(echo "$a" | head -9 | grep -cE '^[0-7]{9}$')" = 9 ] && ok || bad "not 9 rows of 9 cells"
[ "$(echo "$a" | head -9 | tr -d '0\n' | wc -c)" = 5 ] && ok || bad "not five tiles"
echo "$a" | sed -n 10p | grep -qE '^next [0-6] [0-6] [0-6]$' && ok || bad "next line: $(echo "$a" | sed -n 10p)"
[ "$(echo "$a" | tail -3)" = "$(printf 'score 0\ntiles 5\nstatus Mahjongg Slider started.')" ] && ok || bad "tail: $(echo "$a" | tail -3)"

jokers=0
for ms in $(seq 100 115); do
  h=$("$cli" play slider --time 21:05:09.$ms --level hard)
  echo "$h" | head -9 | grep -q 7 && bad "hard dealt a joker at .$ms"
  echo "$h" | sed -n 10p | grep -qE '^next [0-5] [0-5] [0-5]$' || bad "hard announced a joker at .$ms"
  "$cli" play slider --time 21:05:09.$ms --level easy | head -10 | grep -qE '7|next.* 6' && jokers=$((jokers + 1))
done
ok
[ $jokers -gt 0 ] && ok || bad "easy never dealt a joker"

# The first tile steps to a free neighbour: three new tiles; Back undoes it.
read -r ti tj ei ej < <(echo "$a" | head -9 | awk '
  { for (i = 1; i <= 9; i++) cell[i, NR] = substr($0, i, 1) }
  END {
    for (j = 1; j <= 9; j++) for (i = 1; i <= 9; i++) if (cell[i, j] != "0") {
      if (i < 9 && cell[i + 1, j] == "0") { print i, j, i + 1, j; exit }
      if (i > 1 && cell[i - 1, j] == "0") { print i, j, i - 1, j; exit }
    }
  }')
printf 'click %s %s\nclick %s %s\ndump\nback\n' "$ti" "$tj" "$ei" "$ej" > "$tmp/move.txt"
out=$(play --script "$tmp/move.txt") || bad "move failed"
moved=$(echo "$out" | head -13)
[ "$(echo "$moved" | sed -n 11p)" = "score 0" ] && [ "$(echo "$moved" | sed -n 12p)" = "tiles 8" ] && ok \
  || bad "after the move: $(echo "$moved" | tail -3)"
[ "$(echo "$moved" | sed -n "${tj}p" | cut -c"$ei")" != 0 ] && ok || bad "the tile did not arrive"
[ "$(echo "$out" | tail -13)" = "$a" ] && ok || bad "back did not restore the start"

# Sweeping every cell over and over fills the board and ends the game;
# later clicks change nothing.
awk 'BEGIN { for (n = 0; n < 60; n++) for (j = 1; j <= 9; j++) for (i = 1; i <= 9; i++) print "click", i, j }' > "$tmp/sweep.txt"
out=$(play --level hard --script "$tmp/sweep.txt") || bad "sweep failed"
echo "$out" | grep -qx 'tiles 81' && ok || bad "the board did not fill: $(echo "$out" | tail -3)"
[ "$(echo "$out" | head -9 | tr -d '\n' | tr -d '1-6' | wc -c)" = 0 ] && ok || bad "full board has holes or jokers"

refuse() {
  local what=$1; shift
  "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  [ $rc -eq 2 ] && [ -s "$tmp/err" ] && ok || bad "$what: rc=$rc"
}
for line in 'click 0 1' 'click 10 1' 'click 1 0' 'click 1 10' 'click 1' 'click 1 2 3' 'key left'; do
  echo "$line" > "$tmp/bad.txt"
  refuse "'$line'" play --script "$tmp/bad.txt"
done
refuse "unknown level" play --level normal

finish
