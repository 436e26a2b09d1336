# The poem grid: building a large grid, and painting a full screen of it.
add_executable(bench_grid
  ${CMAKE_CURRENT_LIST_DIR}/bench_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_main.cpp
  ${PROJECT_SOURCE_DIR}/tests/grid/PoemGrid.cpp)
target_include_directories(bench_grid PRIVATE ${PROJECT_SOURCE_DIR}/tests/grid)
target_link_libraries(bench_grid PRIVATE metrova_grid metrova_engine benchmark::benchmark Qt6::Widgets)

# The verse editor: one typed character on a 20,000-row poem.
add_executable(bench_edit
  ${CMAKE_CURRENT_LIST_DIR}/bench_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_main.cpp
  ${PROJECT_SOURCE_DIR}/tests/grid/PoemGrid.cpp)
target_include_directories(bench_edit PRIVATE ${PROJECT_SOURCE_DIR}/tests/grid)
target_link_libraries(bench_edit PRIVATE metrova_grid metrova_engine benchmark::benchmark Qt6::Widgets)
