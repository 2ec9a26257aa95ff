#!/usr/bin/env bash
# tavoru-cli render: a PNG of the board at the size asked, the same bytes on
# every run, and one clear line with status 2 for every kind of bad input.
set -u
cli=$1
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fails=0
bad() { echo "FAIL: $*"; fails=$((fails + 1)); }

# A small tileset (9 x 5 cells of 20 x 25) and a two-layer layout of 84 tiles.
python3 - "$tmp" <<'PY'
import struct, sys
d = sys.argv[1]
def bmp(path, w, h, colour):
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        data += row + b'\0' * (stride - w * 3)
    header = b'BM' + struct.pack('<IHHI', 54 + len(data), 0, 0, 54)
    header += struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(path, 'wb').write(header + data)
def tile(x, y):
    c, r, u, v = x // 20, y // 25, x % 20, y % 25
    if (u - 10) ** 2 + (v - 12) ** 2 < 30:
        return (40 + 25 * c, 60 + 35 * r, 200 - 20 * c)
    return (240, 232, 210)
bmp(d + '/tiles.bmp', 180, 125, tile)
cells = ['0'] * 3400
for x in range(6, 28, 2):
    for y in range(4, 16, 2):
        cells[(y - 1) * 34 + (x - 1)] = '1'
for x in range(10, 22, 2):
    for y in range(6, 12, 2):
        cells[680 + (y - 1) * 34 + (x - 1)] = '1'
open(d + '/two.lay', 'w', newline='').write('Tavoru 6.0\r\nTwo Layers\r\n' + ''.join(cells) + '\r\n')
PY

png_size() {  # prints WIDTHxHEIGHT of a PNG file
  python3 -c 'import struct,sys; b=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", b[16:24]))' "$1"
}

base=("$tmp/two.lay" --seed 5 --tileset "$tmp/tiles.bmp" --solid 204060)
"$cli" render "${base[@]}" --size 400x300 -o "$tmp/a.png" || bad "render failed"
[ "$(png_size "$tmp/a.png" 2>/dev/null)" = "400x300" ] || bad "the picture is not 400x300"
"$cli" render "${base[@]}" --size 400x300 -o "$tmp/b.png" || bad "second render failed"
cmp -s "$tmp/a.png" "$tmp/b.png" || bad "two renders of the same deal differ"

# Every option draws, and the ones that change the picture do.
n=0
for opts in "--select 1,2 --hint 3,4 --hover 5 --highlight 1" "--select 7 --invert" "--hover 9 --highlight 2" \
            "--mode memory --select 3" "--mode editor" "--no-shadows" "--vertical --winnable" "--no-stretch"; do
  n=$((n + 1))
  # shellcheck disable=SC2086
  "$cli" render "${base[@]}" --size 400x300 $opts -o "$tmp/o$n.png" 2>"$tmp/err" || bad "render $opts failed: $(cat "$tmp/err")"
  cmp -s "$tmp/a.png" "$tmp/o$n.png" && bad "render $opts looks like the plain board"
done

# Bad input: exit status 2 and a single line on standard error.
expect_fail() {
  "$cli" render "$@" >"$tmp/out" 2>"$tmp/err"
  local rc=$?
  [ "$rc" = 2 ] || bad "render $* exited $rc, not 2"
  [ "$(wc -l <"$tmp/err")" = 1 ] && grep -q '^tavoru-cli: ' "$tmp/err" || bad "render $*: not one message line: $(cat "$tmp/err")"
  [ -s "$tmp/out" ] && bad "render $* wrote to standard output"
}
expect_fail "${base[@]}" --size 400x300
expect_fail "$tmp/two.lay" --tileset "$tmp/tiles.bmp" -o "$tmp/x.png"
expect_fail "${base[@]}" --size 10x300 -o "$tmp/x.png"
expect_fail "${base[@]}" --size 400 -o "$tmp/x.png"
expect_fail "${base[@]}" --size 4000x9000 -o "$tmp/x.png"
expect_fail "$tmp/two.lay" --seed 5 --tileset "$tmp/tiles.bmp" --solid 12345g -o "$tmp/x.png"
expect_fail "${base[@]}" --background "$tmp/tiles.bmp" -o "$tmp/x.png"
expect_fail "${base[@]}" --select 0 -o "$tmp/x.png"
expect_fail "${base[@]}" --select 1,2,3 -o "$tmp/x.png"
expect_fail "${base[@]}" --select 100 -o "$tmp/x.png"
expect_fail "${base[@]}" --hint 1 -o "$tmp/x.png"
expect_fail "${base[@]}" --hover 5 --highlight 7 -o "$tmp/x.png"
expect_fail "${base[@]}" --mode clicks -o "$tmp/x.png"
expect_fail "${base[@]}" --frobnicate -o "$tmp/x.png"
expect_fail "$tmp/two.lay" --seed 5 --tileset "$tmp/none.bmp" -o "$tmp/x.png"
expect_fail "$tmp/two.lay" --seed 5 --tileset "$tmp/two.lay" -o "$tmp/x.png"
expect_fail "$tmp/missing.lay" --seed 5 --tileset "$tmp/tiles.bmp" -o "$tmp/x.png"
expect_fail "${base[@]}" -o "$tmp/no/such/dir/x.png"
[ -e "$tmp/x.png" ] && bad "a refused render left a picture behind"

# Without --tileset the one beside the program is used; a program directory
# without it is a clear error.
mkdir -p "$tmp/bin" && cp "$cli" "$(dirname "$cli")/tavoru-cli-pictures.so" "$tmp/bin/"
"$tmp/bin/tavoru-cli" render "$tmp/two.lay" --seed 5 -o "$tmp/x.png" 2>"$tmp/err"
[ $? = 2 ] && grep -q 'no tileset' "$tmp/err" || bad "a missing default tileset: $(cat "$tmp/err")"
mkdir -p "$tmp/bin/Tilesets" && cp "$tmp/tiles.bmp" "$tmp/bin/Tilesets/Ivory.bmp"
"$tmp/bin/tavoru-cli" render "$tmp/two.lay" --seed 5 -o "$tmp/d.png" || bad "render with the default tileset failed"

[ "$fails" = 0 ] && echo "render: all checks passed"
exit $((fails > 0))
