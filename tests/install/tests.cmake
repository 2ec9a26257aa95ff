# Installing into a prefix, playing as an ordinary user, and the Debian package.
add_test(NAME install.prefix_and_package
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install.prefix_and_package PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
