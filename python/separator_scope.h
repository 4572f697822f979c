#pragma once

#include <optional>

#include <pybind11/pybind11.h>

namespace python {

// The decimal separator of one call. Without `separator` the process-wide setting is refreshed from
// the regional settings, as the window does at start-up, and stays so. With it, that one character
// is the setting for the scope only; a text that is not one character calc::IsUsableDecimalSeparator
// accepts raises ValueError naming `sep` and stating calc::kDecimalSeparatorRule. The setting is
// process-wide: callers hold the GIL for the whole scope.
class SeparatorScope {
public:
    explicit SeparatorScope(const std::optional<pybind11::str>& separator);
    ~SeparatorScope();
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    std::optional<char> previous_;  // the setting to restore, when one was given for the scope
};

}  // namespace python
