#pragma once

#include <string>

// Watches the toolkit start on its display. While the guard lives, the toolkit's messages are held
// back; where the toolkit would abort because no platform starts (the display cannot be reached,
// or the named platform does not exist), the program ends instead with `failureLine` on standard
// error and the status `failureStatus`, after flushing what it wrote before. When the guard ends,
// the held messages go on, in order, to the handler that was in place before it.
class ToolkitStartGuard {
public:
    ToolkitStartGuard(std::string failureLine, int failureStatus);
    ~ToolkitStartGuard();
    ToolkitStartGuard(const ToolkitStartGuard&) = delete;
    ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;
};
