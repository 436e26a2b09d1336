# Printing the grid onto pages: printers through the print dialog, PDF files
# without one.
add_library(metrova_grid_print STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.h
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.cpp
)
target_include_directories(metrova_grid_print PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_grid_print PUBLIC metrova_grid Qt6::PrintSupport)
