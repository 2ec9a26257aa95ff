# The content checks read the generated files and run the generator itself
# for the byte-for-byte comparison.
if(TARGET test_tiles_content)
  add_dependencies(test_tiles_content tiles_content)
  target_link_libraries(test_tiles_content PRIVATE JPEG::JPEG)
  target_compile_definitions(test_tiles_content PRIVATE
    GEN_TILES_EXE="$<TARGET_FILE:gen_tiles>")
endif()
