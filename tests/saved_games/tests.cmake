add_test(NAME saved_games.play_script
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/save_load_test.sh $<TARGET_FILE:tavoru-cli>)
