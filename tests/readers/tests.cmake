# Every reader of outside data, pictures among them.
target_link_libraries(test_readers PRIVATE tavoru_graphics)
