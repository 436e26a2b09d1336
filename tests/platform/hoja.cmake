# The worksheet and the poem export, read back from real .xlsx files with
# Debian's python3-openpyxl (hence /usr/bin/python3 first).
if(NOT TARGET metrova_exporta)
  include(${PROJECT_SOURCE_DIR}/app/exporta.cmake)
endif()
find_program(METROVA_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(METROVA_PYTHON3 python3)

# The quote-prefix step builds its own archives with libzip.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

add_executable(test_hoja test_hoja.cpp test_hoja_xlsx.cpp test_comillas_xlsx.cpp)
set_target_properties(test_hoja PROPERTIES AUTOMOC OFF)
target_link_libraries(test_hoja PRIVATE metrova_exporta PkgConfig::LIBZIP GTest::gtest_main)
target_compile_definitions(test_hoja PRIVATE
  METROVA_PYTHON3="${METROVA_PYTHON3}"
  METROVA_LEE_HOJA="${CMAKE_CURRENT_LIST_DIR}/lee_hoja.py")
gtest_discover_tests(test_hoja)
