#pragma once

#include <optional>

// What the window program does before it opens a display: --help and --version print and end it,
// and with no display to open it ends with one line saying so, where the toolkit would abort.
// Returns the exit status when the program ends here.
std::optional<int> ExitBeforeDisplay(int argc, char** argv);
