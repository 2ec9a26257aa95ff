# The small boards are drawn with QtGui.
target_link_libraries(test_games_window PRIVATE tavoru_graphics)
