#!/usr/bin/env bash
# An X server without GLX: the program starts in 2D although the settings
# ask for 3D, says nothing at start-up, answers the "3D" button with one
# clear message, and the board stays playable in 2D.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
fresh_program_dir "$1"
settings_file EnableHall=0 EnableOpenGL=1 Go3D=1
XVFB_EXTRA="-extension GLX" start_display
start_game
wait_state '^mode 9$' 30 || { bad "the welcome panel did not come"; finish; exit 1; }
wait_state '^view3d 0 ' 5 && ok || bad "the 3D view is on without GLX ($(state view3d))"
# No message at start-up: only the main window shows.
[ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" -le 2 ] && ok || bad "a window besides the main one at start-up"

key F2
wait_state '^mode 1$' && ok || bad "F2 did not start a solitaire game"
wait_state '^moves [1-9]' && ok || bad "no moves counted after the deal"
# The "3D" button (Del): one message, then 2D as before.
key Delete
sleep 0.5
close_dialog 10 Return && ok || bad "no message when 3D was asked for"
sleep 0.5
close_dialog 1 Return && bad "a second message came" || ok
wait_state '^view3d 0 ' 5 && ok || bad "the view left 2D ($(state view3d))"

# Played in 2D: the hinted pair is removed by two clicks.
play_hint "the 2D board is not playable without GLX" 5

# Without the option the button first asks whether OpenGL should be
# enabled; Yes brings the same single message.
escape_closes
stop_game
grep -q '^Go3D=0' "$work/Tavoru.ini" && ok || bad "Go3D written as on"
settings_file EnableHall=0 EnableOpenGL=0
start_game
wait_state '^mode 9$' 30 || { bad "the welcome panel did not come again"; finish; exit 1; }
key F2
wait_state '^mode 1$' && ok || bad "F2 did not start a solitaire game"
key Delete
close_dialog 10 Return && ok || bad "no question about enabling OpenGL"
sleep 0.5
close_dialog 10 Return && ok || bad "no message after enabling OpenGL"
sleep 0.5
close_dialog 1 Return && bad "a third box came" || ok
wait_state '^view3d 0 ' 5 && ok || bad "the view left 2D after the question ($(state view3d))"
finish
