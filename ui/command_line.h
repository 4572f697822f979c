#pragma once

#include <optional>
#include <string>

// The exit status of a start with no display to open the window on.
inline constexpr int kExitNoDisplay = 1;

// What the window program does before it opens a display: --help and --version print and end it,
// and with no display to open it ends with one line saying so, where the toolkit would abort.
// Returns the exit status when the program ends here.
std::optional<int> ExitBeforeDisplay(int argc, char** argv);

// The line that says why no window opened when the toolkit could not start on the display, or on
// the platform that the environment or the arguments (as the program received them) name.
std::string ToolkitFailureLine(int argc, char** argv);
