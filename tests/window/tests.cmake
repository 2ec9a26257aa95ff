# The real main window on Qt's offscreen platform, with the program's
# built-in pictures and sounds.
target_link_libraries(test_window PRIVATE tavoru_window tavoru_resources tavoru_sounds)
add_dependencies(test_window content)
# Key presses and clicks delivered as the window system would.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_window PRIVATE Qt6::Test)
