#!/usr/bin/env bash
# Installed like a Linux game: installs into a temporary prefix, makes it
# read-only, plays as an ordinary user under a virtual display (a layout
# from the command line, a deal, a saved game), and finds every file of the
# player under the XDG directories and none in the prefix.  Then builds the
# Debian package and checks its control fields and contents.
# Usage: install_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
build=$1
work=$(mktemp -d /tmp/tavoru_install.XXXXXX)
chmod 755 "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null && ok || bad "cmake --install failed"
for f in bin/tavoru bin/tavoru-cli share/tavoru/Layouts/Traditional.lay share/tavoru/Languages/english.txt \
         share/applications/tavoru.desktop share/icons/hicolor/256x256/apps/tavoru.png \
         share/icons/hicolor/32x32/apps/tavoru.png share/metainfo/tavoru.metainfo.xml; do
  [ -e "$prefix/$f" ] && ok || bad "not installed: $f"
done
grep -qx 'Exec=tavoru %f' "$prefix/share/applications/tavoru.desktop" && ok || bad "desktop entry Exec"
# The installed tool finds its picture commands in its library folder.
convert -size 8x6 xc:red "BMP3:$work/red.bmp"
"$prefix/bin/tavoru-cli" stretch "$work/red.bmp" "$work/red2.bmp" --size 4x3 && ok || bad "the installed tavoru-cli cannot stretch"

# The player: nobody, with a home of its own; the prefix is read-only.
player=65534
home="$work/home"
mkdir -p "$home"
cp "$prefix/share/tavoru/Layouts/Anvil.lay" "$home/mine.lay"
chown -R "$player:$player" "$home"
chmod -R a-w "$prefix"
find "$prefix" -printf '%P %s %T@\n' | sort >"$work/before"
as_player() { setpriv --reuid=$player --regid=$player --clear-groups env -i PATH=/usr/bin:/bin DISPLAY="${DISPLAY:-}" HOME="$home" "$@"; }

as_player "$prefix/bin/tavoru" --help >"$work/help"
grep -q "settings, hall of fame *$home/.config/tavoru/" "$work/help" && ok || bad "--help does not name the settings directory"

start_display
cd "$home"
as_player env TAVORU_STATE_FILE="$home/state" "$prefix/bin/tavoru" mine.lay >"$work/log" 2>&1 &
game_pid=$!
cd /
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
[ -n "$wid" ] || { bad "no window"; cat "$work/log"; finish; exit 1; }
picker=$(timeout 10 xdotool search --sync --onlyvisible --name "^Welcome to Tavoru$" 2>/dev/null | head -1)
[ -n "$picker" ] && xdotool windowfocus --sync "$picker" 2>/dev/null && xdotool key --window "$picker" Return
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

# The Debian package of the same tree.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) && ok || { bad "cpack failed"; tail "$work/cpack.log"; }
deb=$(ls "$work"/package/tavoru_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] && ok || bad "no .deb built"
if [ -n "$deb" ]; then
  [ "$(dpkg-deb -f "$deb" Package)" = tavoru ] && ok || bad "Package field"
  [ "$(dpkg-deb -f "$deb" Version)" = 9.42 ] && ok || bad "Version field ($(dpkg-deb -f "$deb" Version))"
  depends=$(dpkg-deb -f "$deb" Depends)
  for d in libqt6widgets6 libqt6gui6 libsdl2-mixer-2.0-0 libjpeg62-turbo qt6-qpa-plugins; do
    grep -q "$d" <<<"$depends" && ok || bad "Depends lacks $d: $depends"
  done
  contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for f in ./usr/bin/tavoru ./usr/share/tavoru/Layouts/Traditional.lay ./usr/share/applications/tavoru.desktop \
           ./usr/share/metainfo/tavoru.metainfo.xml ./usr/share/icons/hicolor/64x64/apps/tavoru.png; do
    grep -qx -- "$f" <<<"$contents" && ok || bad "the package lacks $f"
  done
fi
finish
