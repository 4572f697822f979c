# One set of flags for every target of the project. Floating-point arithmetic is kept exactly as
# written: no contraction into fused operations, no reassociation, no flush of subnormals.
add_library(deltaq_options INTERFACE)
target_compile_options(deltaq_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -ffp-contract=off -fno-fast-math)

# A GoogleTest executable with the project's flags, its cases registered with ctest one by one.
# The shared main puts the floating-point unit in the calculation's mode before any test runs.
function(deltaq_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} deltaq_gtest_main deltaq_options)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${DELTAQ_GTEST_PROPERTIES})
endfunction()
