# The in-memory spreadsheet and its .xlsx writer: plain C++ over libxlsxwriter,
# with Debian's libzip to mark the quote-prefixed styles in the finished file.
# No Qt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

add_library(metrova_hoja STATIC ${CMAKE_CURRENT_LIST_DIR}/Hoja.cpp ${CMAKE_CURRENT_LIST_DIR}/ComillasXlsx.cpp)
set_target_properties(metrova_hoja PROPERTIES AUTOMOC OFF)
target_include_directories(metrova_hoja PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_hoja PUBLIC metrova_encoding PRIVATE PkgConfig::XLSXWRITER PkgConfig::LIBZIP)
