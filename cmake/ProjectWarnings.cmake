# One set of flags for every target of the project. Floating-point arithmetic is kept exactly as
# written: no contraction into fused operations, no reassociation, no flush of subnormals.
add_library(deltaq_options INTERFACE)
target_compile_options(deltaq_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -ffp-contract=off -fno-fast-math)
# Continuous integration turns every warning into an error.
option(DELTAQ_WERROR "Treat the project's warnings as errors" OFF)
if(DELTAQ_WERROR)
  target_compile_options(deltaq_options INTERFACE -Werror)
endif()
