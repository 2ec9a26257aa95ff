#!/usr/bin/env bash
# tavoru-cli play: "save FILE" and "load FILE" for Solitaire, Rivers and
# Slider, across separate runs, and refused loads that leave the game alone.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"

# A program directory with one layout: sixteen tiles that are all free.
mkdir -p "$tmp/prog/Layouts"
awk 'BEGIN {
  printf "Tavoru 6.0\r\nSpread Out\r\n"
  for (i = 0; i < 3400; i++) {
    x = i % 34 + 1; y = int(i / 34) + 1
    printf "%s", ((y == 2 || y == 6) && i < 680 && x % 4 == 2 && x <= 30) ? "1" : "0"
  }
  printf "\r\n"
}' > "$tmp/prog/Layouts/Spread Out.lay"
lay="$tmp/prog/Layouts/Spread Out.lay"
sol() { "$cli" play solitaire --layout "$lay" --dir "$tmp/prog" "$@"; }
body() { grep -v '^status '; }

# Solitaire: two pairs, 3 s, saved; taken up by a run with another deal.
printf 'pick 1\npick 2\npick 3\npick 4\ntick 60\nsave %s\n' "$tmp/sol game.tvr" > "$tmp/s1"
a=$(sol --seed 11 --time 10:00:00.000 --script "$tmp/s1") || bad "solitaire save run failed"
[ -s "$tmp/sol game.tvr" ] && ok || bad "no solitaire file written"
[ "$(head -c 10 "$tmp/sol game.tvr")" = "Tavoru 8.0" ] && ok || bad "solitaire file tag"
printf 'load %s\ndump\nback\nback\n' "$tmp/sol game.tvr" > "$tmp/s2"
b=$(sol --seed 99 --time 11:00:00.000 --script "$tmp/s2") || bad "solitaire load run failed"
[ "$(echo "$b" | head -16 | body)" = "$(echo "$a" | body)" ] && ok || bad "solitaire board differs after load"
echo "$b" | tail -2 | grep -qx 'time 3' && ok || bad "clock not restored: $(echo "$b" | tail -2)"
echo "$b" | grep -c '^tiles 16$' | grep -qx 1 && ok || bad "two Backs after loading did not restore the start"

# Rivers and Slider round trips.
for game in "rivers easy" "rivers hard" "slider easy" "slider hard"; do
  set -- $game
  printf 'tick 30\nsave %s\n' "$tmp/$1.tvr" > "$tmp/r1"
  a=$("$cli" play "$1" --level "$2" --time 09:08:07.006 --script "$tmp/r1") || bad "$game save run failed"
  printf 'load %s\n' "$tmp/$1.tvr" > "$tmp/r2"
  b=$("$cli" play "$1" --level "$2" --time 17:16:15.014 --script "$tmp/r2") || bad "$game load run failed"
  [ "$(echo "$b" | body)" = "$(echo "$a" | body)" ] && ok || bad "$game differs after load"
  c=$("$cli" play "$1" --level "$2" --time 17:16:15.014) || bad "$game plain run failed"
  [ "$(echo "$c" | body)" != "$(echo "$a" | body)" ] && ok || bad "$game: the two deals are the same, the test proves nothing"
done

# Refused loads: the game stays, the status says why, the run goes on.
before=$(sol --seed 5 --time 08:00:00.000) || bad "plain solitaire failed"
refused() {
  local what=$1 file=$2 expect=$3
  printf 'load %s\n' "$file" > "$tmp/s3"
  local out; out=$(sol --seed 5 --time 08:00:00.000 --script "$tmp/s3"); local rc=$?
  [ $rc -eq 0 ] && ok || bad "$what: rc=$rc"
  [ "$(echo "$out" | body)" = "$(echo "$before" | body)" ] && ok || bad "$what: the game changed"
  echo "$out" | tail -1 | grep -qF "$expect" && ok || bad "$what: status $(echo "$out" | tail -1)"
}
printf 'Tavoru 1.0\r\nSolitaire\r\n' > "$tmp/old.tvr"
refused "old tag" "$tmp/old.tvr" "status This saved game is optimised for Tavoru 1.0"
head -c 300 "$tmp/sol game.tvr" > "$tmp/cut.tvr"
refused "cut file" "$tmp/cut.tvr" "status This saved game is damaged and cannot be loaded."
sed 's#Layouts/Spread Out.lay#Layouts/../../etc/passwd#' "$tmp/sol game.tvr" > "$tmp/escape.tvr"
refused "layout outside Layouts" "$tmp/escape.tvr" "isn't in your Layouts directory."
mv "$lay" "$tmp/moved.lay"
printf 'load %s\n' "$tmp/sol game.tvr" > "$tmp/s4"
out=$("$cli" play solitaire --layout "$tmp/moved.lay" --dir "$tmp/prog" --seed 5 --time 08:00:00.000 --script "$tmp/s4")
echo "$out" | tail -1 | grep -qF "The specified layout ($tmp/prog/Layouts/Spread Out.lay) isn't" && ok \
  || bad "missing layout: $(echo "$out" | tail -1)"
refused2=$("$cli" play rivers --time 08:00:00.000 --script <(printf 'load %s\n' "$tmp/slider.tvr"))
echo "$refused2" | tail -1 | grep -qF "cannot be loaded here" && ok || bad "slider file in rivers: $(echo "$refused2" | tail -1)"
"$cli" play rivers --time 08:00:00.000 --script <(printf 'load %s\n' "$tmp/nothing.tvr") | tail -1 | grep -q "^status .*nothing.tvr" \
  && ok || bad "missing file gives no message"

finish
