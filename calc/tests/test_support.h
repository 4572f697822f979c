#pragma once

#include <cfenv>
#include <cstdio>
#include <string>

#include "calc/decimal_separator.h"

namespace calc::test {

// A number written to `digits` significant digits, as the reference tables give them.
inline std::string Significant(long double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lg", digits, value);
    return text;
}

// The exact bits of a number, for messages about bit-for-bit comparisons.
inline std::string Hex(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

// Sets the decimal separator for one test and puts the previous one back.
class SeparatorGuard {
public:
    explicit SeparatorGuard(char separator) : saved_(LocaleDecimalSeparator()) { SetLocaleDecimalSeparator(separator); }
    ~SeparatorGuard() { SetLocaleDecimalSeparator(saved_); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    char saved_;
};

// Restores the whole floating-point environment, control word and flags, when a test has changed it.
class FloatingPointEnvironmentGuard {
public:
    FloatingPointEnvironmentGuard() { std::fegetenv(&saved_); }
    ~FloatingPointEnvironmentGuard() { std::fesetenv(&saved_); }
    FloatingPointEnvironmentGuard(const FloatingPointEnvironmentGuard&) = delete;
    FloatingPointEnvironmentGuard& operator=(const FloatingPointEnvironmentGuard&) = delete;

private:
    std::fenv_t saved_;
};

}  // namespace calc::test
