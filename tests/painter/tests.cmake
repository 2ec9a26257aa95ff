# The painter draws with QtGui.
target_link_libraries(test_painter PRIVATE tavoru_graphics)
add_test(NAME cli.render
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/render_test.sh $<TARGET_FILE:tavoru-cli>)
set_tests_properties(cli.render PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
