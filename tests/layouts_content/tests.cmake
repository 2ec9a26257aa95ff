# The content tests read the built layouts and run the layout compiler, so
# building the test builds both first.
if(TARGET test_layouts_content)
  add_dependencies(test_layouts_content layout_files layoutc)
  target_compile_definitions(test_layouts_content PRIVATE
    LAYOUTC_PATH="$<TARGET_FILE:layoutc>"
    SHIPPED_LAYOUTS_LIST="${CMAKE_BINARY_DIR}/content/layouts/shipped-layouts.txt")
endif()
