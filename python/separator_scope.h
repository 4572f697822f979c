#pragma once

#include <optional>
#include <string>

namespace python {

// The decimal separator of one call. Without `separator` the process-wide setting is refreshed from
// the regional settings, as the window does at start-up, and stays so. With it, that one character
// (UTF-8 text naming one Windows-1251 character, else ValueError) is the setting for the scope only.
// The setting is process-wide: callers hold the GIL for the whole scope.
class SeparatorScope {
public:
    explicit SeparatorScope(const std::optional<std::string>& separator);
    ~SeparatorScope();
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    std::optional<char> previous_;  // the setting to restore, when one was given for the scope
};

}  // namespace python
