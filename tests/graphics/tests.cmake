# The picture code itself.
target_link_libraries(test_graphics PRIVATE tavoru_graphics)

# tavoru-cli stretch end to end: a picture in, a resampled picture out, and
# one line on standard error with status 2 for every kind of bad input.
add_test(NAME graphics_cli_stretch
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_stretch.sh $<TARGET_FILE:tavoru-cli>)
