#!/usr/bin/env bash
# Installed like a Debian game: installs into a temporary prefix, makes it
# read-only, runs the installed tavoru-cli on the installed content and
# plays as an ordinary user under a virtual display (a layout from the
# command line, a deal, a saved game), and finds every file of the player
# under the XDG directories and none in the prefix.  Runs it as root on a
# writable prefix, which must stay as installed too.  Then builds the
# Debian package, checks its control fields and contents, and lints it when
# lintian is there.
# Usage: install_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
build=$1
work=$(mktemp -d /tmp/tavoru_install.XXXXXX)
chmod 755 "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null && ok || bad "cmake --install failed"
games=$prefix/games
content=$prefix/share/games/tavoru
app=io.github.tavoru.Tavoru
for f in games/tavoru games/tavoru-cli lib/games/tavoru/tavoru-cli-pictures.so share/games/tavoru/Layouts/Traditional.lay \
         share/games/tavoru/Languages/english.txt share/games/tavoru/Tilesets/Ivory.bmp \
         share/applications/$app.desktop share/icons/hicolor/256x256/apps/tavoru.png \
         share/icons/hicolor/32x32/apps/tavoru.png share/metainfo/$app.metainfo.xml share/mime/packages/tavoru.xml \
         share/man/man6/tavoru.6.gz share/man/man6/tavoru-cli.6.gz share/doc/tavoru/copyright share/doc/tavoru/changelog.gz; do
  [ -e "$prefix/$f" ] && ok || bad "not installed: $f"
done
desktop="$prefix/share/applications/$app.desktop"
grep -qx 'Exec=tavoru %f' "$desktop" && ok || bad "desktop entry Exec"
grep -qF "<id>$app</id>" "$prefix/share/metainfo/$app.metainfo.xml" && ok || bad "metainfo id is not $app"
grep -qF "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$prefix/share/metainfo/$app.metainfo.xml" && ok \
  || bad "metainfo does not launch $app.desktop"
# Every file type the desktop entry opens is one the installed types define.
types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' ')
[ -n "$types" ] && ok || bad "the desktop entry opens no file type"
for t in $types; do
  grep -qF "type=\"$t\"" "$prefix/share/mime/packages/tavoru.xml" && ok || bad "no shared-mime-info entry for $t"
done
grep -qF '<glob pattern="*.lay"/>' "$prefix/share/mime/packages/tavoru.xml" && ok || bad "no type for .lay"
grep -qF '<glob pattern="*.tvr"/>' "$prefix/share/mime/packages/tavoru.xml" && ok || bad "no type for .tvr"
# The desktop's own tools accept both files, where they are installed.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" && ok || bad "desktop-file-validate"
fi
if command -v update-mime-database >/dev/null; then
  mkdir -p "$work/mime/packages" && cp "$prefix/share/mime/packages/tavoru.xml" "$work/mime/packages/"
  update-mime-database "$work/mime" >/dev/null 2>&1
  for t in "application/x-tavoru-layout:\*.lay" "application/x-tavoru-saved-game:\*.tvr"; do
    grep -q ":$t\$" "$work/mime/globs2" 2>/dev/null && ok || bad "shared-mime-info does not map $t"
  done
fi
for page in tavoru tavoru-cli; do
  zcat "$prefix/share/man/man6/$page.6.gz" | grep -qE '^\.TH [A-Z\\-]+ 6 ' && ok || bad "$page.6 is not a page of section 6"
done
# The installed tool finds its picture commands in its library folder.
convert -size 8x6 xc:red "BMP3:$work/red.bmp"
"$games/tavoru-cli" stretch "$work/red.bmp" "$work/red2.bmp" --size 4x3 && ok || bad "the installed tavoru-cli cannot stretch"

# The player: nobody, with a home of its own; the prefix is read-only.
player=65534
home="$work/home"
mkdir -p "$home"
cp "$content/Layouts/Anvil.lay" "$home/mine.lay"
chown -R "$player:$player" "$home"
chmod -R a-w "$prefix"
find "$prefix" -printf '%P %s %T@\n' | sort >"$work/before"
as_player() { setpriv --reuid=$player --regid=$player --clear-groups env -i PATH=/usr/bin:/bin DISPLAY="${DISPLAY:-}" HOME="$home" "$@"; }

as_player "$games/tavoru" --help >"$work/help"
grep -q "settings, hall of fame *$home/.config/tavoru/" "$work/help" && ok || bad "--help does not name the settings directory"

# The installed tool reads the installed content and writes only into the
# player's folders: a board drawn with the default tileset, a saved game
# taken up again (it names its layout among the installed ones), and the
# editor's "Try it".
cli() { as_player "$games/tavoru-cli" "$@"; }
cli render "$content/Layouts/Traditional.lay" --seed 7 -o "$home/board.png" >"$work/cli.log" 2>&1 && [ -s "$home/board.png" ] \
  && ok || bad "the installed tavoru-cli cannot render: $(cat "$work/cli.log")"
printf 'tick 40\nsave %s\n' "$home/game.tvr" >"$work/save.txt"
printf 'load %s\n' "$home/game.tvr" >"$work/load.txt"
saved=$(cli play solitaire --layout "$content/Layouts/Traditional.lay" --seed 3 --time 10:00:00.000 --script "$work/save.txt")
loaded=$(cli play solitaire --layout "$content/Layouts/Traditional.lay" --seed 4 --time 11:00:00.000 --script "$work/load.txt")
[ -s "$home/game.tvr" ] && ok || bad "play ... save wrote no game: $saved"
grep -q "^status Can't load" <<<"$loaded" && bad "play ... load refused the game: $(tail -1 <<<"$loaded")" || ok
[ "$(grep -vE '^(time|status) ' <<<"$loaded")" = "$(grep -vE '^(time|status) ' <<<"$saved")" ] && ok \
  || bad "play ... load did not restore the saved deal"
printf 'place 1 1 1\nplace 5 1 1\nplace 9 1 1\nplace 13 1 1\ntry\n' >"$work/try.txt"
tried=$(cli edit --script "$work/try.txt")
grep -q '^status Layout saved as "Temporary.lay"' <<<"$tried" && ok || bad "edit ... try: $(tail -1 <<<"$tried")"
[ -s "$home/.local/share/tavoru/Layouts/Temporary.lay" ] && ok || bad "Temporary.lay is not in the player's layouts"

start_display
cd "$home"
as_player env TAVORU_STATE_FILE="$home/state" "$games/tavoru" mine.lay >"$work/log" 2>&1 &
game_pid=$!
cd /
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
[ -n "$wid" ] || { bad "no window"; cat "$work/log"; finish; exit 1; }
picker=$(timeout 10 xdotool search --sync --onlyvisible --name "^Welcome to Tavoru$" 2>/dev/null | head -1)
[ -n "$picker" ] && xdotool windowfocus --sync "$picker" 2>/dev/null && xdotool key --window "$picker" Return 2>/dev/null
state_file="$home/state"
wait_in() { local re=$1 i; for i in $(seq 1 400); do grep -qE "$re" "$state_file" 2>/dev/null && return 0; sleep 0.05; done; return 1; }
st() { sed -n "s/^$1 //p" "$state_file"; }
wait_in "^layout $home/.local/share/tavoru/Layouts/mine.lay$" && ok || bad "the command-line layout is not the player's ($(st layout))"
wait_in '^mode 1$' && ok || bad "no solitaire deal of mine.lay ($(st mode))"
[ -n "${TAVORU_E2E_SHOTS:-}" ] && import -window root "$TAVORU_E2E_SHOTS/install-deal.png"
wait_in '^moves [1-9]' && ok || bad "no moves counted after the deal"
key ctrl+h
wait_in '^hint [1-9][0-9]* [1-9]' && ok || bad "Hint marked no pair"
read -r ax ay <<<"$(st hintA)"; read -r bx by <<<"$(st hintB)"
tiles=$(st tiles)
xdotool mousemove "$ax" "$ay" click 1; sleep 0.3; xdotool mousemove "$bx" "$by" click 1
wait_in "^tiles $((tiles - 2))$" && ok || bad "the hinted pair was not removed"
key ctrl+s
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^Please choose a name for your saved game$" | head -1)
[ -n "$dialog" ] && ok || bad "no save dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool type --delay 20 "kept"
[ -n "${TAVORU_E2E_SHOTS:-}" ] && import -window root "$TAVORU_E2E_SHOTS/install-save.png"
sleep 0.3
xdotool key Return
for i in $(seq 1 50); do
  [ -s "$home/.local/share/tavoru/Savegame/kept.tvr" ] && break
  # A completion list may take the first Return.
  [ "$i" = 10 ] && xdotool windowfocus --sync "$dialog" 2>/dev/null && xdotool key Return
  sleep 0.1
done
[ -n "${TAVORU_E2E_SHOTS:-}" ] && import -window root "$TAVORU_E2E_SHOTS/install-saved.png"
key Escape
for i in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && bad "Esc did not close the window" || ok
game_pid=""

for f in .config/tavoru/Tavoru.ini .config/tavoru/Hallfame.ini .local/share/tavoru/Savegame/kept.tvr \
         .local/share/tavoru/Layouts/mine.lay; do
  [ -s "$home/$f" ] && ok || bad "no $f in the player's directories"
done
grep -q '^Launches=1' "$home/.config/tavoru/Tavoru.ini" && ok || bad "Tavoru.ini has no Launches=1"
find "$prefix" -printf '%P %s %T@\n' | sort >"$work/after"
cmp -s "$work/before" "$work/after" && ok || { bad "the prefix changed:"; diff "$work/before" "$work/after" | head; }
chmod -R u+w "$prefix"

# Root, whom no permission stops, writes into root's own folders too: the
# files it leaves must not stay in the package's directories once the
# package is gone.
roothome="$work/roothome"
mkdir -p "$roothome/.config/tavoru"
printf '[Tavoru]\nCurrentVersion=Tavoru 9.42\nLanguage=english\n' >"$roothome/.config/tavoru/Tavoru.ini"
find "$prefix" -printf '%P %s %T@\n' | sort >"$work/before"
as_root() { env -i PATH=/usr/bin:/bin DISPLAY="${DISPLAY:-}" HOME="$roothome" "$@"; }
as_root "$games/tavoru-cli" edit --script "$work/try.txt" >/dev/null
[ -s "$roothome/.local/share/tavoru/Layouts/Temporary.lay" ] && ok || bad "root's Temporary.lay is not in root's layouts"
as_root env TAVORU_STATE_FILE="$roothome/state" "$games/tavoru" >"$work/rootlog" 2>&1 &
game_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
state_file="$roothome/state"
if [ -n "$wid" ] && wait_in '^mode 9$'; then ok; else bad "root's window did not start ($(st mode))"; cat "$work/rootlog"; fi
key Escape
for i in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && bad "Esc did not close root's window" || ok
game_pid=""
for f in Tavoru.ini Hallfame.ini Favelay.ini; do
  [ -s "$roothome/.config/tavoru/$f" ] && ok || bad "no $f in root's settings directory"
done
grep -q '^Launches=1' "$roothome/.config/tavoru/Tavoru.ini" && ok || bad "root's Tavoru.ini has no Launches=1"
find "$prefix" -printf '%P %s %T@\n' | sort >"$work/after"
cmp -s "$work/before" "$work/after" && ok || { bad "root's run changed the prefix:"; diff "$work/before" "$work/after" | head; }

# The Debian package of the same tree.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) && ok || { bad "cpack failed"; tail "$work/cpack.log"; }
deb=$(ls "$work"/package/tavoru_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] && ok || bad "no .deb built"
if [ -n "$deb" ]; then
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = tavoru ] && ok || bad "Package field"
  [ "$(field Version)" = 9.42 ] && ok || bad "Version field ($(field Version))"
  [ "$(field Section)" = games ] && ok || bad "Section field ($(field Section))"
  grep -qE '^[^<@]+ <[^<>@ ]+@[^<>@ ]+\.[a-z]+>$' <<<"$(field Maintainer)" && ! grep -q localhost <<<"$(field Maintainer)" \
    && ok || bad "Maintainer field ($(field Maintainer))"
  depends=$(field Depends)
  for d in libqt6widgets6 libqt6gui6 libsdl2-mixer-2.0-0 libjpeg62-turbo qt6-qpa-plugins; do
    grep -q "$d" <<<"$depends" && ok || bad "Depends lacks $d: $depends"
  done
  contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for f in ./usr/games/tavoru ./usr/games/tavoru-cli ./usr/share/games/tavoru/Layouts/Traditional.lay \
           ./usr/share/applications/$app.desktop ./usr/share/metainfo/$app.metainfo.xml \
           ./usr/share/icons/hicolor/64x64/apps/tavoru.png ./usr/share/mime/packages/tavoru.xml \
           ./usr/share/man/man6/tavoru.6.gz ./usr/share/doc/tavoru/copyright ./usr/share/doc/tavoru/changelog.gz; do
    grep -qx -- "$f" <<<"$contents" && ok || bad "the package lacks $f"
  done
  # Nothing of the tests or the build, and no shared library for others.
  grep -E 'test|/include/|\.debug$|\.a$' <<<"$contents" && bad "the package holds files of the build" || ok
  # The picture module is private to the tool: no ldconfig run for it.
  dpkg-deb -e "$deb" "$work/control"
  grep -rqs ldconfig "$work/control" && bad "the package runs ldconfig: $(ls "$work/control")" || ok
  if command -v lintian >/dev/null; then
    lintian --no-cfg --display-level '>=warning' "$deb" >"$work/lintian.log" 2>&1
    grep -E '^[EW]: ' "$work/lintian.log" && bad "lintian has errors or warnings" || ok
  fi
fi
finish
