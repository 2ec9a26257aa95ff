#!/usr/bin/env bash
# tavoru-cli play hashira: the start, the first column and its keys, a game
# left to itself, a steered game with lines, and refusal of bad input.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"
play() { "$cli" play hashira --time 10:20:30.456 "$@"; }
script() { printf '%s\n' "$@" > "$tmp/s.txt"; play --script "$tmp/s.txt"; }
tail_is() { [ "$(echo "$1" | tail -5)" = "$(printf '%s\n' "${@:2}")" ]; }

a=$(play) || bad "start failed"
tail_is "$a" 'score 0' 'removed 0' 'level 1' 'phase 0' 'status Mahjongg Hashira started.' && ok || bad "start: $a"
[ "$(echo "$a" | wc -l)" = 5 ] && ok || bad "pieces before the first tick"
[ "$(play --level 1)" = "$a" ] && ok || bad "level 1 is not the default"
b=$(play --level 5)
tail_is "$b" 'score 0' 'removed 0' 'level 5' 'phase 0' 'status Mahjongg Hashira started.' && ok || bad "level 5: $b"

# The first column enters at column 2 and falls 0.4 pixels a tick.
first=$(script 'tick 1')
[ "$first" = "$(script 'tick 1')" ] && ok || bad "two runs differ"
[ "$(echo "$first" | head -3 | cut -d' ' -f1-3)" = "$(printf '64 -95.6 1\n64 -63.6 1\n64 -31.6 1')" ] && ok \
  || bad "first column: $(echo "$first" | head -3)"
echo "$first" | head -3 | grep -qvE ' [0-5]$' && bad "kinds out of range" || ok
kinds=$(echo "$first" | head -3 | cut -d' ' -f4 | tr '\n' ' ')

# Left twice reaches column 0; a third press is stopped by the wall.  Up
# turns the kinds; Down drops 8 pixels a tick until released.
moved=$(script 'tick 1' 'key left' 'tick 1' 'key left' 'tick 1' 'key left' 'tick 1' 'key up' 'tick 1' \
  'key down' 'tick 10' 'release' 'tick 1')
[ "$(echo "$moved" | head -3 | cut -d' ' -f1-2 | tr '\n' ' ')" = "0 -13.6 0 18.4 0 50.4 " ] && ok \
  || bad "after the keys: $(echo "$moved" | head -3)"
read -r t m bt <<< "$kinds"
[ "$(echo "$moved" | head -3 | cut -d' ' -f4 | tr '\n' ' ')" = "$bt $t $m " ] && ok || bad "rotation of $kinds"

# Left alone, four columns pile up in column 2 and the fifth cannot enter.
alone=$(script 'tick 3000')
tail_is "$alone" 'score 0' 'removed 0' 'level 1' 'phase 1' 'status GAME OVER -- Final Score : 0' && ok \
  || bad "left alone: $(echo "$alone" | tail -5)"
[ "$(echo "$alone" | grep -cE '^64 (0|[1-9][0-9]*) 1 [0-5]$')" = 12 ] && ok || bad "not 12 tiles at rest in column 2"

# A steered game: each column is sent to another column and dropped.
for n in $(seq 1 60); do
  case $(( n * 5 % 6 )) in
    0) printf 'key left\ntick 1\nkey left\n' ;;
    1) printf 'key left\n' ;;
    2) printf 'key up\n' ;;
    3) printf 'key right\n' ;;
    4) printf 'key right\ntick 1\nkey right\n' ;;
    5) printf 'key right\ntick 1\nkey right\ntick 1\nkey right\n' ;;
  esac
  printf 'tick 1\nkey down\ntick 47\nrelease\ntick 100\n'
done > "$tmp/steer.txt"
steered=$("$cli" play hashira --time 07:08:09.010 --script "$tmp/steer.txt") || bad "steered game failed"
tail_is "$steered" 'score 1500' 'removed 6' 'level 1' 'phase 1' 'status GAME OVER -- Final Score : 1500' && ok \
  || bad "steered: $(echo "$steered" | tail -5)"
echo "$steered" | head -n -5 | awk '
  $3 != 1 || $1 % 32 || $1 < 0 || $1 > 160 || $2 % 32 { print "bad piece", $0; bad = 1 }
  { if (seen[$1, $2]++) { print "two pieces at", $1, $2; bad = 1 } }
  END { exit bad }' && ok || bad "steered well is not sound"

refuse() {
  local what=$1; shift
  "$@" > "$tmp/out" 2> "$tmp/err"; local rc=$?
  [ $rc -eq 2 ] && [ -s "$tmp/err" ] && ok || bad "$what: rc=$rc"
}
for line in 'key' 'key jump' 'key left right' 'release now' 'click 2 2' 'pick 1' 'tick' 'tick -1'; do
  echo "$line" > "$tmp/bad.txt"
  refuse "'$line'" play --script "$tmp/bad.txt"
done
for level in 0 11 easy 1.5; do refuse "level $level" play --level "$level"; done

finish
