# The platform layer over Qt, drawn into images without a display.
add_executable(test_platform_qt test_qttext.cpp test_dc.cpp test_pdf_ligero.cpp qt_main.cpp)
target_link_libraries(test_platform_qt PRIVATE metrova_platform GTest::gtest Qt6::Widgets)
gtest_discover_tests(test_platform_qt
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
