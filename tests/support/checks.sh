# Counting checks for the script tests: ok, bad, has/hasnt a line, and the
# closing line "N passed, N failed" whose status says whether all passed.
fails=0; passes=0
ok() { passes=$((passes + 1)); }
bad() { echo "FAIL: $*"; fails=$((fails + 1)); }
has() { grep -qx -- "$2" <<< "$1" && ok || bad "$3: no line '$2'"; }
hasnt() { grep -qx -- "$2" <<< "$1" && bad "$3: unexpected line '$2'" || ok; }
finish() { echo "$passes passed, $fails failed"; [ $fails -eq 0 ]; }
