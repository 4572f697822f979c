# GoogleTest executables of the project, whether GoogleTest was found installed or built from source
# (both give the target GTest::gtest). Their shared main puts the floating-point unit in the
# calculation's mode before any test runs.
include(GoogleTest)

add_library(deltaq_gtest_main STATIC ${CMAKE_CURRENT_LIST_DIR}/gtest_main.cpp)
target_link_libraries(deltaq_gtest_main PUBLIC calc GTest::gtest PRIVATE deltaq_options)

# A GoogleTest executable with the project's flags, its cases registered with ctest one by one,
# each with DELTAQ_GTEST_PROPERTIES where a platform sets them.
function(deltaq_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} deltaq_gtest_main deltaq_options)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${DELTAQ_GTEST_PROPERTIES})
endfunction()
