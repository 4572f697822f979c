#pragma once

#include <cfenv>

namespace python {

// The caller's floating-point environment (the x87 control word and exception flags, and SSE's),
// put back when the scope ends, whether normally or by an exception. Python code around a call
// keeps its own rounding, precision and flags whatever the calculation did in between. The
// environment is per thread, so each call saves and restores its own thread's.
class CallerFloatingPointEnvironment {
public:
    CallerFloatingPointEnvironment() { std::fegetenv(&saved_); }
    ~CallerFloatingPointEnvironment() { std::fesetenv(&saved_); }
    CallerFloatingPointEnvironment(const CallerFloatingPointEnvironment&) = delete;
    CallerFloatingPointEnvironment& operator=(const CallerFloatingPointEnvironment&) = delete;

private:
    std::fenv_t saved_;
};

}  // namespace python
