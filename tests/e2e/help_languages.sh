#!/usr/bin/env bash
# The help viewer and the about box follow the language of the settings:
# French captions, pages and statistics; a language that names help files
# of its own, missing, binary or nested far too deep, shows what can be
# read and never hangs.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
cli=$(cd "$1" && pwd)/tavoru-cli
start_display
source "$here/help_lib.sh"
cd "$work" || exit 1

# French: the captions and the pages follow the language of the settings.
settings_file Language=french Launches=4
sed -i '/^Language=english$/d' "$work/Tavoru.ini"
start_game
wait_state '^mode 9$' && ok || bad "the French start did not reach the welcome panel"
key F1
check_page Help tavoru.rtf "F1 in French"
[ -n "$(wait_window "Aide de Tavoru")" ] && ok || bad "the help viewer's caption is not French"
sleep 0.3; shot help_fr
close_help "Aide de Tavoru"
key F11
wait_state '^about 1' && ok || bad "F11 did not open the about box in French"
b=$(wait_window "À propos de Tavoru ")
[ -n "$b" ] && ok || bad "the about box's caption is not French"
sleep 0.3; shot about_fr
read -r bx by <<<"$(xdotool getwindowgeometry "$b" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
xdotool mousemove $((bx + 205 + 85)) $((by + 446 - 31)) click 1
wait_state '^statistics Vous avez lancé Tavoru 5 fois ! ;-\)$' && ok || bad "French statistics: '$(state statistics)'"
m=$(wait_window "À propos de Tavoru")
[ -n "$m" ] && { xdotool windowfocus --sync "$m" 2>/dev/null; xdotool key Return; }
sleep 0.3
xdotool windowfocus --sync "$b" 2>/dev/null; xdotool key Return
gone '^about ' && ok || bad "OK did not close the French about box"
stop_game

# A language that names help files of its own: one missing and one binary
# (each a one-line message), one nested far too deep (read).
rm "$work/Languages" "$work/Help"
mkdir "$work/Languages" "$work/Help"
cp "$1"/Languages/*.txt "$work/Languages/"
cp "$1"/Help/*.rtf "$work/Help/"
sed -e 's/^tavoru\.rtf=.*/tavoru.rtf=gone.rtf\r/' -e 's/^whatsnew\.rtf=.*/whatsnew.rtf=binary.rtf\r/' \
  -e 's/^rules\.rtf=.*/rules.rtf=deep.rtf\r/' "$work/Languages/english.txt" >"$work/Languages/custom.txt"
printf '\x00\xff\x89PNG\r\n' >"$work/Help/binary.rtf"
{ printf '{\\rtf1 '; head -c 200000 /dev/zero | tr '\0' '{'; printf 'Deep text'; } >"$work/Help/deep.rtf"
settings_file Language=custom
sed -i '/^Language=english$/d' "$work/Tavoru.ini"
rm -f "$work/state"
start_game
wait_state '^mode 9$' && ok || bad "the start with a custom language did not reach the welcome panel"
key F1
wait_state '^help Help [1-9]' && ok || bad "a missing help file left the page empty ($(state help))"
[ "$(state helpfirst)" = "This help page is missing." ] && ok || bad "a missing page shows '$(state helpfirst)'"
wait_focus '^Tavoru Help$' && ok || bad "the help viewer did not take the keyboard"
for i in 1 2 3 4; do xdotool key ctrl+Tab; sleep 0.2; done
wait_state '^help TabSheet2 ' && ok || bad "Ctrl+Tab did not reach Game Rules ($(state help))"
[ "$(state helpfirst)" = "Deep text" ] && ok || bad "the deeply nested page shows '$(state helpfirst)'"
xdotool key ctrl+shift+Tab ctrl+shift+Tab
wait_state '^help Whatsnew ' && ok || bad "Ctrl+Shift+Tab did not reach What's New ($(state help))"
[ "$(state helpfirst)" = "This help page cannot be read." ] && ok || bad "a binary page shows '$(state helpfirst)'"
close_help "Tavoru Help"

finish
