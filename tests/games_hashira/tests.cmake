add_test(NAME games_hashira.play_script
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/play_test.sh $<TARGET_FILE:tavoru-cli>)
