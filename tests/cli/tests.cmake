add_test(NAME cli.deal_and_moves
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/deal_test.sh $<TARGET_FILE:tavoru-cli> ${CMAKE_CURRENT_LIST_DIR} ${TAVORU_PROGRAM_DIR})
add_test(NAME cli.solve
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/solve_test.sh $<TARGET_FILE:tavoru-cli>)
add_test(NAME cli.edit
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/edit_test.sh $<TARGET_FILE:tavoru-cli>)
add_test(NAME cli.import
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/import_test.sh $<TARGET_FILE:tavoru-cli> ${CMAKE_CURRENT_LIST_DIR})
