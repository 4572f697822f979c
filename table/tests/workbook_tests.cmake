# The workbook reader and writer's tests, where the library is built. Included from this folder's
# CMakeLists.txt; the tests make their own workbooks, XLSX through the writing library itself.
if(TARGET deltaq_workbook)
  find_package(ZLIB REQUIRED)
  deltaq_add_gtest(workbook_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/number_text_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/workbook_reader_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/workbook_writer_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/zip_fixture.cpp
    LIBRARIES deltaq_workbook PkgConfig::XLSXWRITER ZLIB::ZLIB)
endif()
