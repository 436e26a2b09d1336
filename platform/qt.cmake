# The platform layer over Qt: plain types, drawing context, fonts, system
# settings, Qt strings at the edge.
add_library(metrova_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/System.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LotePagina.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfLigero.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp ${CMAKE_CURRENT_LIST_DIR}/FileDialog.cpp
)
target_include_directories(metrova_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_platform PUBLIC metrova_encoding Qt6::Core Qt6::Gui Qt6::Widgets)
# The program's own PDF writer compresses its pages with zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(metrova_platform PRIVATE ZLIB::ZLIB)

# Printing a table onto pages: printers through the print dialog, PDF files
# without one.
add_library(metrova_impresion STATIC ${CMAKE_CURRENT_LIST_DIR}/Impresion.cpp)
target_include_directories(metrova_impresion PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(metrova_impresion PUBLIC metrova_platform Qt6::Widgets Qt6::PrintSupport)
