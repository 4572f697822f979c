#pragma once

#include "calc/decimal_separator.h"

// A guard that puts the decimal separator a test changes back when the test ends, even when a
// failed check ends it early.
namespace calc::test {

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

}  // namespace calc::test
