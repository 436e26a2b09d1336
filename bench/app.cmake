# The desktop program's main window: opening, typing, options, memory.
add_executable(bench_app ${CMAKE_CURRENT_LIST_DIR}/bench_app.cpp)
target_link_libraries(bench_app PRIVATE metrova_app_window benchmark::benchmark Qt6::Test)
target_compile_definitions(bench_app PRIVATE METROVA_EXAMPLE_DAT="${PROJECT_SOURCE_DIR}/resources/example.dat"
  METROVA_BIN="$<TARGET_FILE:metrova>")
add_dependencies(bench_app metrova)
