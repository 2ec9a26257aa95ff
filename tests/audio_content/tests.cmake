# The audio content tests read the files the build generates, the effects
# through the program's own resource library, and run the generator once.
if(TARGET test_audio_content)
  add_dependencies(test_audio_content audio_content)
  target_link_libraries(test_audio_content PRIVATE tavoru_sounds)
  target_compile_definitions(test_audio_content PRIVATE TAVORU_GEN_AUDIO="$<TARGET_FILE:gen_audio>")
endif()
