# The workbook reader and writer, built where Debian's liborcus and libxlsxwriter are found: the
# native Linux build, not the Windows, ARM or web ones. Included from this folder's CMakeLists.txt.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32 AND NOT EMSCRIPTEN)
  find_package(PkgConfig QUIET)
endif()
if(PkgConfig_FOUND)
  pkg_check_modules(ORCUS QUIET IMPORTED_TARGET liborcus-0.17)
  # Global: the front end's tests make their workbook fixtures with it too.
  pkg_check_modules(XLSXWRITER QUIET IMPORTED_TARGET GLOBAL xlsxwriter)
  # The styles model alone, linked without its package's formula engine, which it does not need here.
  find_library(ORCUS_STYLES_LIBRARY orcus-spreadsheet-model-0.17 HINTS ${ORCUS_LIBRARY_DIRS})
endif()
if(ORCUS_FOUND AND XLSXWRITER_FOUND AND ORCUS_STYLES_LIBRARY)
  add_library(deltaq_workbook STATIC
    ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheet_cells.cpp
    ${CMAKE_CURRENT_LIST_DIR}/workbook_archive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/workbook_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/workbook_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xlsx_inline_strings.cpp
  )
  target_include_directories(deltaq_workbook PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(deltaq_workbook
    PRIVATE PkgConfig::ORCUS ${ORCUS_STYLES_LIBRARY} PkgConfig::XLSXWRITER deltaq_options)
endif()
