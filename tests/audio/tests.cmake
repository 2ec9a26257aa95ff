# The audio engine tests play the generated effects (through the program's
# own resource library) and music of the build's program directory.
if(TARGET test_audio)
  add_dependencies(test_audio audio_content)
  target_link_libraries(test_audio PRIVATE tavoru_audio tavoru_sounds PkgConfig::SDL2MIXER)
endif()
