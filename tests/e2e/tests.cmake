# End-to-end tests of the real window under a virtual display.
add_test(NAME e2e.solitaire_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/solitaire_window.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.solitaire_window PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
add_test(NAME e2e.hall_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hall_window.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.hall_window PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
# The five other games played to their end in the window.
foreach(game clicks slider memory rivers hashira)
  add_test(NAME e2e.${game}_window
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/${game}_window.sh ${TAVORU_PROGRAM_DIR})
  set_tests_properties(e2e.${game}_window PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
endforeach()
add_test(NAME e2e.hostile_files
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hostile_files.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.hostile_files PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
# Start-up with an empty default background and an empty default tileset.
add_test(NAME e2e.unreadable_defaults
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/unreadable_defaults.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.unreadable_defaults PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
# The help viewer and the about box: the four help commands, printing and
# the tile sheet; then French and help files that cannot be read.
foreach(part window languages hostile)
  add_test(NAME e2e.help_${part}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/help_${part}.sh ${TAVORU_PROGRAM_DIR})
  set_tests_properties(e2e.help_${part} PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
endforeach()
# The layout chooser: favourites by drag and drop, the thumbnail view.
add_test(NAME e2e.chooser_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/chooser_window.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.chooser_window PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE)
# The 3D view on Mesa's software OpenGL, and a display without GLX.
add_test(NAME e2e.view3d_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/view3d_window.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.view3d_window PROPERTIES TIMEOUT 150 RUN_SERIAL TRUE)
# The 3D view's fast tick runs only while the view moves.
add_test(NAME e2e.view3d_quiet
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/view3d_quiet.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.view3d_quiet PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME e2e.view3d_no_opengl
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/view3d_no_opengl.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.view3d_no_opengl PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
# "Show if the game can still be won": a lost position and the way back.
add_test(NAME e2e.winnable_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/winnable_window.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.winnable_window PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
# The layout editor: a layout built with the mouse, tried, edited, left.
add_test(NAME e2e.editor_window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_window.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.editor_window PROPERTIES TIMEOUT 180 RUN_SERIAL TRUE)
# Window captions and the shortcuts with the menu bar hidden.
add_test(NAME e2e.window_captions
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_captions.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.window_captions PROPERTIES TIMEOUT 90 RUN_SERIAL TRUE)
# SIGTERM, SIGINT and SIGHUP end the game through its normal close.
add_test(NAME e2e.polite_end
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/polite_end.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.polite_end PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
# The layout in use across a restart.
add_test(NAME e2e.layout_restart
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/layout_restart.sh ${TAVORU_PROGRAM_DIR})
set_tests_properties(e2e.layout_restart PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
