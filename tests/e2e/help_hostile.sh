#!/usr/bin/env bash
# Help pages that would cost minutes to lay out open at once: a 40 KB page
# in a font of 1,638 points and a page of 15 MB are shown cut to what a
# page may cost; a help file name that climbs out of Help/ reads nothing
# outside it and says the page is missing.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
start_display
source "$here/help_lib.sh"

rm "$work/Languages" "$work/Help"
mkdir "$work/Languages" "$work/Help"
cp "$1"/Languages/*.txt "$work/Languages/"
cp "$1"/Help/*.rtf "$work/Help/"
{ printf '{\\rtf1\\ansi\\fs3276 '; for i in $(seq 1 2000); do printf 'W W W W W W W W W W '; done; printf '}'; } >"$work/Help/tavoru.rtf"
# 15 MB of short paragraphs and long words.
{ printf '{\\rtf1\\ansi\\fs24 '; yes 'Tiles and more tiles, row after row\par ' | head -c 15000000; printf '}'; } >"$work/Help/misc.rtf"
echo "secret" >"$work/passwd.rtf"
sed -e 's/^menu\.rtf=.*/menu.rtf=..\/passwd.rtf\r/' "$work/Languages/english.txt" >"$work/Languages/custom.txt"
settings_file Language=custom
sed -i '/^Language=english$/d' "$work/Tavoru.ini"
start_game
wait_state '^mode 9$' && ok || bad "no welcome panel"

key F1
# Bounded: a page that took minutes to lay out would leave no state here.
wait_state '^help Help [1-9]' 30 && ok || bad "the page in a huge font did not open ($(state help))"
[ "$(state helpfirst | cut -c1-5)" = "W W W" ] && ok || bad "the page in a huge font shows '$(state helpfirst | cut -c1-40)'"
[ -n "$(wait_window "Tavoru Help")" ] && ok || bad "no help viewer"
wait_focus '^Tavoru Help$' && ok || bad "the help viewer did not take the keyboard"
xdotool key ctrl+Tab
wait_state '^help Misc [1-9]' 30 && ok || bad "the 15 MB page did not open ($(state help))"
[ "$(state help | cut -d' ' -f2)" -le 100100 ] && ok || bad "the 15 MB page was not cut ($(state help))"
[ "$(state helpfirst)" = "Tiles and more tiles, row after row" ] && ok || bad "the 15 MB page shows '$(state helpfirst | cut -c1-40)'"
sleep 0.3; shot big_page
# Menu Items: the name climbs out of Help/, and nothing outside is shown.
for i in 1 2 3 4 5; do xdotool key ctrl+Tab; sleep 0.2; done
wait_state '^help MenuItems [1-9]' && ok || bad "Ctrl+Tab did not reach Menu Items ($(state help))"
[ "$(state helpfirst)" = "This help page is missing." ] && ok || bad "a name outside Help/ shows '$(state helpfirst)'"
# Still answering: the viewer closes and the game ends on Esc.
close_help "Tavoru Help"
escape_closes && ok || bad "Esc did not end the game after the help pages"
game_pid=""

finish
