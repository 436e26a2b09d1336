# The poem export as a worksheet: plain C++ over the engine and the sheet.
include_guard(GLOBAL)
add_library(metrova_exporta STATIC ${CMAKE_CURRENT_LIST_DIR}/ExportaHoja.cpp)
set_target_properties(metrova_exporta PROPERTIES AUTOMOC OFF)
target_include_directories(metrova_exporta PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_exporta PUBLIC metrova_hoja metrova_engine)
