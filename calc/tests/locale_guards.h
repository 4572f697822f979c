#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "calc/decimal_separator.h"

// Guards that put the locale a test changes back when the test ends, even when a failed check
// ends it early.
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

// Sets one environment variable, such as LC_ALL, for a test and puts the old value back.
class EnvironmentVariableGuard {
public:
    EnvironmentVariableGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        setenv(name, value, 1);
    }
    ~EnvironmentVariableGuard() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvironmentVariableGuard(const EnvironmentVariableGuard&) = delete;
    EnvironmentVariableGuard& operator=(const EnvironmentVariableGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace calc::test
