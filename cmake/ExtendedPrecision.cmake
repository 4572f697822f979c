# Every quantity of the calculation is an x87 80-bit extended number held in `long double`.
# A compiler whose `long double` has another format would silently give other results.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64, "");
  static_assert(std::numeric_limits<long double>::max_exponent == 16384, "");
  int main() {}
]] DELTAQ_LONG_DOUBLE_IS_X87_EXTENDED)
if(NOT DELTAQ_LONG_DOUBLE_IS_X87_EXTENDED)
  message(FATAL_ERROR
    "This compiler's `long double` is not the x87 80-bit extended format "
    "(64-bit significand, 15-bit exponent). The calculation needs exactly that format; "
    "build with GCC or Clang for x86 or x86-64.")
endif()
