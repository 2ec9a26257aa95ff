#!/usr/bin/env bash
# The window against hostile and odd files: a layout named relative to the
# player's directory, command-line layouts that are too big or whose names
# hold line breaks, settings and scores that are FIFOs, and a language file
# whose captions look like markup.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
start_display
settings_file

# Waits for the welcome panel (or the mode given), pressing Return in every
# other window that shows up on the way (message boxes, the language
# question); prints how many different windows there were.
welcome_after_messages() {
  local seen=" " d i settled=${1:-'^mode 9$'}
  for i in $(seq 1 400); do
    grep -qE "$settled" "$work/state" 2>/dev/null && break
    for d in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [ "$d" = "$wid" ] && continue
      case "$seen" in *" $d "*) ;; *) seen="$seen$d " ;; esac
      xdotool windowfocus --sync "$d" 2>/dev/null
      xdotool key --window "$d" Return 2>/dev/null
      sleep 0.3
      break
    done
    sleep 0.05
  done
  echo $(( $(wc -w <<<"$seen") ))
}
# Starts with the language already chosen: no picker to wait for.
launch() {
  rm -f "$work/state"
  TAVORU_STATE_FILE="$work/state" "$work/tavoru" "$@" >"$work/log" 2>&1 &
  game_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
  [ -n "$wid" ] || { echo "no window"; cat "$work/log"; exit 1; }
}
restart() {
  stop_game
  launch "$@"
}

# A layout named relative to the directory the player is in.
mkdir -p "$work/home"
sed 's/^Anvil\r$/Mine\r/' "$work/Layouts/Anvil.lay" >"$work/home/mine.lay"
cd "$work/home"
launch mine.lay
cd /
wait_state "^layout .*/Layouts/mine.lay$" && ok || bad "the relative layout was not played ($(state layout))"
cmp -s "$work/home/mine.lay" "$work/Layouts/mine.lay" && ok || bad "mine.lay was not copied into Layouts"

# A name that is not UTF-8 names its file all the same.
latin1=$'Caf\xe9.lay'
sed 's/^Anvil\r$/Cafe\r/' "$work/Layouts/Anvil.lay" >"$work/home/$latin1"
restart "$work/home/$latin1"
wait_state "^layout .*/Layouts/Caf.*\.lay$" && ok || bad "the layout named in Latin-1 was not played ($(state layout))"
cmp -s "$work/home/$latin1" "$work/Layouts/$latin1" && ok || bad "the layout named in Latin-1 was not copied into Layouts"

# A layout without tiles: refused with a message before it is copied.
head -2 "$work/Layouts/Anvil.lay" >"$work/home/empty.lay"
restart "$work/home/empty.lay"
[ "$(welcome_after_messages '^mode (1|9)$')" = 1 ] && ok || bad "no message for a layout without tiles"
[ -e "$work/Layouts/empty.lay" ] && bad "empty.lay was copied" || ok

# Too big, and a name that would open a section of the hall of fame: both
# refused with a message, and neither copied.
head -c 3000000 /dev/zero | tr '\0' '1' >"$work/home/big.lay"
restart "$work/home/big.lay"
# A refused layout leaves the current one, which is dealt at once.
[ "$(welcome_after_messages '^mode (1|9)$')" = 1 ] && ok || bad "no message for a layout of 3 MB"
[ -e "$work/Layouts/big.lay" ] && bad "big.lay was copied" || ok
# (A file name cannot hold '/', so the forged record carries no date.)
evil=$'Evil\n[Rivers]\nRank1=Hacker 0001    0\n.lay'
cp "$work/Layouts/Anvil.lay" "$work/home/$evil" && ok || bad "the layout with line breaks could not be made"
restart "$work/home/$evil"
[ "$(welcome_after_messages '^mode (1|9)$')" = 1 ] && ok || bad "no message for a layout name with line breaks"
[ -e "$work/Layouts/$evil" ] && bad "the layout with line breaks was copied" || ok
stop_game
grep -q Hacker "$work/Hallfame.ini" && bad "a forged record reached Hallfame.ini" || ok

# Settings and scores that are FIFOs: start-up goes on, says so, keeps them.
mv "$work/Tavoru.ini" "$work/Tavoru.keep"
mkfifo "$work/Tavoru.ini"
rm -f "$work/Hallfame.ini"
mkfifo "$work/Hallfame.ini"
rm -f "$work/state"
start_game
# Two reports, then the first-run language question (the language could
# not be read): all answered, and the welcome panel comes.
seen=$(welcome_after_messages)
[ "$seen" -ge 2 ] && ok || bad "FIFO settings and scores were not reported ($seen)"
wait_state '^mode 9$' 10 && ok || bad "no welcome panel after the reports ($(state mode))"
escape_closes && ok || bad "Esc did not close the window"
game_pid=""
[ -p "$work/Tavoru.ini" ] && [ -p "$work/Hallfame.ini" ] && ok || bad "a FIFO was replaced"
rm -f "$work/Tavoru.ini" "$work/Hallfame.ini"
mv "$work/Tavoru.keep" "$work/Tavoru.ini"

# Captions that look like markup are shown as they stand.
rm "$work/Languages"
cp -r "$1/Languages" "$work/Languages"
nested=$(printf '<table><tr><td>%.0s' $(seq 1 3000))
sed -i "s|^Tavoru.Label7.Caption=.*|Tavoru.Label7.Caption=<img src=/dev/zero>\r|; s|^Tavoru.Label1.Caption=.*|Tavoru.Label1.Caption=$nested\r|" \
  "$work/Languages/english.txt"
grep -q 'Label7.Caption=<img' "$work/Languages/english.txt" && ok || bad "the language file was not changed"
launch
wait_state '^mode 9$' 20 && ok || bad "the window froze on a caption that looks like markup"
stop_game
finish
