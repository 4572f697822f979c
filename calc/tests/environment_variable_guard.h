#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// For the tests of the POSIX platform layer, whose regional settings come from the environment.
namespace calc::test {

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
