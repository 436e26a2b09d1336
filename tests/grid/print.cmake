# Grid printing: pages rendered into images and PDF files read back with
# poppler's pdfinfo and pdftotext.
add_executable(test_grid_print
  ${CMAKE_CURRENT_LIST_DIR}/grid_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_grid_print.cpp)
target_link_libraries(test_grid_print PRIVATE metrova_grid_print metrova_poemgrid_fixture GTest::gtest)
target_compile_definitions(test_grid_print PRIVATE
  METROVA_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
gtest_discover_tests(test_grid_print
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
