#!/usr/bin/env bash
# The help viewer and the about box in the window: each of the four help
# commands opens its page, the page shows its help file, "View Tileset"
# shows the tile sheet, a page prints to a PDF file, the about box tells the
# launch statistics.  help_languages.sh does the same in French and with
# help files that cannot be read.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
cli=$(cd "$1" && pwd)/tavoru-cli
start_display
settings_file
# The print dialog offers a PDF file in the home directory.
export HOME=$work
cd "$work" || exit 1
start_game

source "$here/help_lib.sh"

wait_state '^mode 9$' && ok || bad "the welcome panel did not come"
wait_state '^menu Help1 ' && ok || bad "no menu places in the state file"

key F1
check_page Help tavoru.rtf F1
sleep 0.3; shot help_en
close_help "Tavoru Help"

menu_item Help1 2 "^help Whatsnew "
check_page Whatsnew whatsnew.rtf "What's New"
close_help "Tavoru Help"

menu_item Help1 3 "^help TabSheet1 "
check_page TabSheet1 trouble.rtf "Problems ?"
# Print this page to a PDF file through the print dialog.
d=$(wait_window "Tavoru Help")
read -r dx dy <<<"$(xdotool getwindowgeometry "$d" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
xdotool mousemove $((dx + 60)) $((dy + 437 - 24)) click 1
p=$(wait_window "Print" 15)
if [ -n "$p" ]; then
  ok; sleep 0.5; xdotool windowfocus --sync "$p" 2>/dev/null; xdotool key Return
else
  bad "Print opened no print dialog"
fi
pdf=""
for i in $(seq 1 100); do pdf=$(ls "$work"/*.pdf 2>/dev/null | head -1); [ -n "$pdf" ] && [ -s "$pdf" ] && break; sleep 0.1; done
[ -n "$pdf" ] && head -c 5 "$pdf" | grep -q '%PDF-' && ok || bad "no PDF file was printed"
[ -n "$pdf" ] && [ "$(stat -c %s "$pdf")" -gt 2000 ] && ok || bad "the PDF file is nearly empty"
close_help "Tavoru Help"

menu_item Tileset 2 "^help SeeTiles "
wait_state '^help SeeTiles ' && ok || bad "View Tileset did not open the tile sheet"
sleep 0.3; shot tiles_en
# The sheet is full of tile faces: far from one flat colour.
d=$(wait_window "Tavoru Help")
read -r dx dy <<<"$(xdotool getwindowgeometry "$d" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
spread=$(convert "$work/tiles_en.png" -crop "560x300+$((dx + 30))+$((dy + 60))" -colorspace gray -format "%[fx:standard_deviation]" info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.08) }' && ok || bad "the tile sheet looks empty ($spread)"
close_help "Tavoru Help"

# The toolbar's Help button has the same page as "&Contents"; F11 the about box.
key F11
wait_state '^about 1' && ok || bad "F11 did not open the about box"
b=$(wait_window "About Tavoru ")
[ -n "$b" ] && ok || bad "the about box has no caption 'About Tavoru '"
sleep 0.3; shot about_en
read -r bx by <<<"$(xdotool getwindowgeometry "$b" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
xdotool mousemove $((bx + 205 + 85)) $((by + 446 - 31)) click 1
wait_state '^statistics You launched Tavoru for the first time ! ;-\)$' && ok ||
  bad "View Statistics said '$(state statistics)'"
m=$(wait_window "About Tavoru")
[ -n "$m" ] && { xdotool windowfocus --sync "$m" 2>/dev/null; xdotool key Return; }
sleep 0.3
xdotool windowfocus --sync "$b" 2>/dev/null; xdotool key Return
gone '^about ' && ok || bad "OK did not close the about box"

finish
