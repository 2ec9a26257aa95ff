# The picture tests read the generated files and the compiled-in resource.
if(TARGET test_pictures_content)
  target_link_libraries(test_pictures_content PRIVATE tavoru_resources Qt6::Gui)
  add_dependencies(test_pictures_content pictures)
endif()

# Drawing the pictures twice must give the same bytes.
if(TARGET gen_pictures)
  add_test(NAME pictures_are_deterministic
    COMMAND ${CMAKE_COMMAND}
      -DGENERATOR=$<TARGET_FILE:gen_pictures>
      -DREFERENCE=${TAVORU_RESOURCE_DIR}/pictures
      -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/pictures_again
      -P ${CMAKE_CURRENT_LIST_DIR}/deterministic.cmake)
  set_tests_properties(pictures_are_deterministic PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
