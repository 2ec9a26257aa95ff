# The help and language checks read what the build puts into the program
# directory, so the test program is built after those files.
if(TARGET test_texts_content)
  add_dependencies(test_texts_content content_help content_languages)
endif()
