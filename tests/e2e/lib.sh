# Shared steps of the end-to-end tests: a fresh program directory, a private
# virtual display, the game with a state file, bounded waits.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# fresh_program_dir SOURCE: copies the executable, links the read-only content.
fresh_program_dir() {
  local src=$1
  work=$(mktemp -d /tmp/tavoru_e2e.XXXXXX)
  cp "$src/tavoru" "$work/"
  for d in Tilesets Small Backgrounds Musics Languages Help; do ln -s "$src/$d" "$work/$d"; done
  cp -r "$src/Layouts" "$work/Layouts"
  mkdir -p "$work/Savegame"
}

xvfb_pid=""; game_pid=""
start_display() {
  # Xvfb picks a free display itself and writes its number to fd 3, so tests
  # running side by side never share a display.
  local numfile i
  numfile=$(mktemp /tmp/tavoru_display.XXXXXX)
  Xvfb -displayfd 3 -screen 0 ${TAVORU_SCREEN:-1280x960x24} -nolisten tcp ${XVFB_EXTRA:-} 3>"$numfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for i in $(seq 1 200); do
    if [ -s "$numfile" ] && grep -q '^[0-9]' "$numfile"; then
      export DISPLAY=":$(head -1 "$numfile" | tr -dc 0-9)"
      rm -f "$numfile"
      for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
      break
    fi
    sleep 0.05
  done
  rm -f "$numfile"
  echo "no display"; exit 1
}

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
}
trap cleanup EXIT

start_game() {
  TAVORU_STATE_FILE="$work/state" "$work/tavoru" "$@" >"$work/log" 2>&1 &
  game_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tavoru 9.42" | head -1)
  [ -n "$wid" ] || { echo "no window"; cat "$work/log"; exit 1; }
  # The very first start asks for a language; English is preselected.  A
  # settings file that names one asks nothing, so nothing is waited for
  # (only a regular file is read: a FIFO would block the test).
  local picker=""
  { [ -f "$work/Tavoru.ini" ] && grep -qE '^Language=.' "$work/Tavoru.ini" 2>/dev/null; } ||
    picker=$(timeout 10 xdotool search --sync --onlyvisible --name "^Welcome to Tavoru$" 2>/dev/null | head -1)
  if [ -n "$picker" ]; then
    xdotool windowfocus --sync "$picker" 2>/dev/null
    xdotool key --window "$picker" Return 2>/dev/null || xdotool key Return
    sleep 0.3
    xdotool search --onlyvisible --name "^Welcome to Tavoru$" >/dev/null 2>&1 && xdotool key Return
  fi
}

# wait_window NAME [SECONDS]: a visible window of that name.  Searched again
# and again, since a search fails outright when a menu closes under it.
wait_window() {
  local i d
  for i in $(seq 1 $((${2:-10} * 10))); do
    d=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$d" ] && { echo "$d"; return 0; }
    sleep 0.1
  done
}
# wait_state REGEX [SECONDS]: waits until the state file matches.
wait_state() {
  local re=$1 limit=${2:-20} i
  for i in $(seq 1 $((limit * 20))); do
    grep -qE "$re" "$work/state" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
state() { sed -n "s/^$1 //p" "$work/state"; }
# wait_focus REGEX [SECONDS]: waits until the window with the keyboard focus
# has a name that matches.  A dialog is reported open before the display has
# mapped it and handed it the focus: keys sent in between reach the window
# under it, which the dialog blocks, and are lost.
wait_focus() {
  local re=$1 limit=${2:-10} i
  for i in $(seq 1 $((limit * 20))); do
    xdotool getwindowfocus getwindowname 2>/dev/null | grep -qE "$re" && return 0
    sleep 0.05
  done
  return 1
}
key() { xdotool windowfocus --sync "$wid" 2>/dev/null; xdotool key "$@"; }
shot() { import -window root "$work/$1.png"; }
# Mean brightness (0..1) of a region of a screenshot.
brightness() { convert "$work/$1.png" -crop "$2" -colorspace gray -format "%[fx:mean]" info:; }

# ---- helpers of the game tests ----

# settings_file KEY=VALUE...: a settings file written before the start, so
# that no first-run question comes up and the options a test needs are set.
settings_file() {
  { echo "[Tavoru]"; echo "CurrentVersion=Tavoru 9.42"; echo "Language=english"
    local kv; for kv in "$@"; do echo "$kv"; done; } >"$work/Tavoru.ini"
}
# wait_changed KEY OLD [SECONDS]: waits until the state line KEY is no longer OLD.
wait_changed() {
  local k=$1 old=$2 limit=${3:-10} i
  for i in $(seq 1 $((limit * 20))); do
    [ "$(state "$k")" != "$old" ] && return 0
    sleep 0.05
  done
  return 1
}
click() { xdotool mousemove "$1" "$2" click 1; }
# play_hint MESSAGE [SECONDS]: Hint, then a click on each tile it marked; the
# pair must leave a full board (142 tiles), else MESSAGE.
play_hint() {
  local ax ay bx by
  key ctrl+h
  wait_state '^hint [1-9][0-9]* [1-9]' && ok || bad "Hint marked no pair"
  read -r ax ay <<<"$(state hintA)"
  read -r bx by <<<"$(state hintB)"
  click "$ax" "$ay"
  sleep 0.3
  click "$bx" "$by"
  wait_state '^tiles 142$' "${2:-20}" && ok || bad "$1"
}
# hold KEY [SECONDS]: a key held down for a while (the game reads keys on its
# 12 ms tick; a press and release in the same instant may fall between two).
hold() { xdotool keydown "$1"; sleep "${2:-0.06}"; xdotool keyup "$1"; }
# close_dialog [SECONDS [KEY]]: presses KEY (Return) in the first visible
# top-level window other than the main one (a message box, the end dialog).
close_dialog() {
  local limit=${1:-10} answer=${2:-Return} i d
  for i in $(seq 1 $((limit * 10))); do
    for d in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [ "$d" = "$wid" ] && continue
      xdotool windowfocus --sync "$d" 2>/dev/null
      xdotool key "$answer"
      return 0
    done
    sleep 0.1
  done
  return 1
}
# next_move WHAT: where to click next (see board_moves.awk).
next_move() { awk -v want="$1" -f "$here/board_moves.awk" "$work/state"; }
# presses Esc and waits up to 10 s for the game to end; fails if it is still running
escape_closes() {
  key Escape
  local i; for i in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
# ends the game by its id and waits for it
stop_game() {
  [ -n "$game_pid" ] || return 0
  kill "$game_pid" 2>/dev/null
  local i; for i in $(seq 1 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  game_pid=""
}
# pixel PNG X Y: the colour of one pixel of a screenshot, as "r,g,b".
pixel() { convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# patch PNG X Y: the mean colour of the 20 x 20 pixels round (X, Y).
patch() { convert "$work/$1.png" -crop "20x20+$(($2 - 10))+$(($3 - 10))" -format "%[fx:int(1000*mean.r)],%[fx:int(1000*mean.g)],%[fx:int(1000*mean.b)]" info:; }
