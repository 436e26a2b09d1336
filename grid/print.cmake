# Printing the grid onto pages, through the table printout of the platform.
add_library(metrova_grid_print STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.h
  ${CMAKE_CURRENT_LIST_DIR}/GridPrint.cpp
)
target_include_directories(metrova_grid_print PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_grid_print PUBLIC metrova_grid_model metrova_impresion)
# The control forwards its print operations to CGridPrint.
target_link_libraries(metrova_grid PUBLIC metrova_grid_print)
