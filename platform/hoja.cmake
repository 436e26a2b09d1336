# The in-memory spreadsheet and its .xlsx writer: plain C++ over libxlsxwriter
# (and zlib, which libxlsxwriter already needs), no Qt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)

add_library(metrova_hoja STATIC ${CMAKE_CURRENT_LIST_DIR}/Hoja.cpp)
set_target_properties(metrova_hoja PROPERTIES AUTOMOC OFF)
target_include_directories(metrova_hoja PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_hoja PUBLIC metrova_encoding PRIVATE PkgConfig::XLSXWRITER z)
