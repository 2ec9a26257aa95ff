add_test(NAME help.cli
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_help_test.sh $<TARGET_FILE:tavoru-cli> ${TAVORU_PROGRAM_DIR})
