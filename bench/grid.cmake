# The poem grid: building a large grid, and painting a full screen of it.
add_executable(bench_grid
  ${CMAKE_CURRENT_LIST_DIR}/bench_grid.cpp
  ${PROJECT_SOURCE_DIR}/tests/grid/PoemGrid.cpp)
target_include_directories(bench_grid PRIVATE ${PROJECT_SOURCE_DIR}/tests/grid)
target_link_libraries(bench_grid PRIVATE metrova_grid metrova_engine benchmark::benchmark Qt6::Widgets)
