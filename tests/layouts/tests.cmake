# The chooser's previews are pictures.
target_link_libraries(test_layouts PRIVATE tavoru_graphics)
