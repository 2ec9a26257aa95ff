#!/usr/bin/env bash
# A polite end: SIGTERM, SIGINT and SIGHUP close the window the way Exit
# does, within a bounded time, and the settings of the run are written;
# also with a dialog open, whose own event loop must not hold the end.  And
# the leftovers of an end that was not polite: a save killed mid-write.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
start_display

# ends_by SIGNAL: the game is gone within 5 s of the signal.
ends_by() {
  kill -"$1" "$game_pid"
  local i; for i in $(seq 1 50); do kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; return 0; }; sleep 0.1; done
  return 1
}

# What saves killed mid-write left: the start removes its own stale
# temporaries, and nothing else.
for f in .Tavoru.ini.Ab3xZ9 .Hallfame.ini.q1W2e3 Savegame/.Quicksave.tvr.ZZ9zz9 .notes.txt.Ab3xZ9; do
  echo "half a file" >"$work/$f"
  touch -d '10 minutes ago' "$work/$f"
done
echo "being written" >"$work/.Favelay.ini.Fresh1"

for sig in TERM INT HUP; do
  rm -f "$work/state"
  # Written by the close only: the start reads Launches and writes it at once.
  settings_file Launches=7
  start_game
  wait_state '^mode 9$' && ok || bad "SIG$sig: no welcome panel"
  if [ "$sig" = TERM ]; then
    for f in .Tavoru.ini.Ab3xZ9 .Hallfame.ini.q1W2e3 Savegame/.Quicksave.tvr.ZZ9zz9; do
      [ -e "$work/$f" ] && bad "the stale temporary $f is still there" || ok
    done
    for f in .notes.txt.Ab3xZ9 .Favelay.ini.Fresh1; do
      [ -e "$work/$f" ] && ok || bad "$f was removed"
    done
  fi
  ends_by "$sig" && ok || bad "SIG$sig did not end the game within 5 s"
  game_pid=""
  grep -q '^BoardNumber=' "$work/Tavoru.ini" && ok || bad "SIG$sig: the settings were not written at the end"
  grep -q '^Launches=8' "$work/Tavoru.ini" && ok || bad "SIG$sig: the launch count is not 8"
done

# end_during WHAT KEY STATE SIGNAL [SETTING...]: a fresh start with those
# settings, KEY pressed until the state matches STATE, then SIGNAL ends it.
end_during() {
  local what=$1 k=$2 st=$3 sig=$4
  shift 4
  rm -f "$work/state"
  settings_file "$@"
  start_game
  wait_state '^mode 9$' && ok || bad "no welcome panel before $what"
  key "$k"
  wait_state "$st" && ok || bad "$k did not open $what"
  ends_by "$sig" && ok || bad "SIG$sig during $what did not end the game within 5 s"
  game_pid=""
}

# A game in progress with the automatic quicksave: the end saves it.
rm -f "$work/Savegame/Quicksave.tvr"
end_during "a game" F2 '^mode 1$' TERM AutoSave=1
[ -s "$work/Savegame/Quicksave.tvr" ] && ok || bad "SIGTERM during a game wrote no quicksave"

# With the help viewer open: the viewer goes, then the window.
end_during "the help viewer" F1 '^help Help ' TERM
grep -q '^BoardNumber=' "$work/Tavoru.ini" && ok || bad "with the help viewer open the settings were not written"

finish
