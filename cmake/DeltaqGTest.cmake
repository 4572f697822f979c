# GoogleTest executables of the project, whether GoogleTest was found installed or built from source
# (both give the targets GTest::gtest and GTest::gtest_main).
include(GoogleTest)

# The flags of every test program and its fixtures. Tests are read by their output, not in a
# debugger, so the default build gives them no debug information: a fresh build is the shorter.
add_library(deltaq_test_options INTERFACE)
target_compile_options(deltaq_test_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g0>)

# A GoogleTest executable with the project's flags, its cases registered with ctest one by one,
# each with DELTAQ_GTEST_PROPERTIES where a platform sets them.
function(deltaq_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main deltaq_options deltaq_test_options)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${DELTAQ_GTEST_PROPERTIES})
endfunction()
