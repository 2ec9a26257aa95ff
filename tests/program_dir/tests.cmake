# The program directory test walks the built program directory.
if(TARGET test_program_dir)
  foreach(t tavoru tavoru-cli content)
    if(TARGET ${t})
      add_dependencies(test_program_dir ${t})
    endif()
  endforeach()
endif()
