# The program directory test walks the built program directory.
if(TARGET test_program_dir)
  add_dependencies(test_program_dir tavoru tavoru-cli content)
  # It opens the pictures it finds.
  target_link_libraries(test_program_dir PRIVATE tavoru_graphics)
endif()
