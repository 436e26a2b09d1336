# Printing the grid onto pages: printers through the print dialog, PDF files
# without one.
add_library(metrova_grid_print STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.h
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.cpp
)
target_include_directories(metrova_grid_print PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_grid_print PUBLIC metrova_grid_model Qt6::Widgets Qt6::PrintSupport)
# The control forwards its print operations to CGridPrint.
target_link_libraries(metrova_grid PUBLIC metrova_grid_print)
