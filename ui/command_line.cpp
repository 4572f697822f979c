#include "ui/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

constexpr int kExitNoDisplay = 1;

constexpr const char* kUsage =
    "Usage: " DELTAQ_GUI_NAME " [--help | --version]\n"
    "\n"
    "Opens the window of the ΔQ calculator: the additional error of a ТОМЛ-1 gas meter whose gas\n"
    "differs in composition from the one programmed into it. The same calculation runs in a terminal\n"
    "as deltaq.\n"
    "\n"
    "Options:\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The window opens on the display of DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or on the platform\n"
    "that QT_QPA_PLATFORM or -platform names.\n";

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<int> ExitBeforeDisplay(int argc, char** argv) {
    bool platformNamed = IsSet("QT_QPA_PLATFORM");
    for (const std::string_view argument : std::span(argv, static_cast<std::size_t>(argc)).subspan(1)) {
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return EXIT_SUCCESS;
        }
        if (argument == "--version") {
            std::fputs(DELTAQ_GUI_NAME " " DELTAQ_VERSION "\n", stdout);
            return EXIT_SUCCESS;
        }
        platformNamed |= argument == "-platform";
    }
    if (!platformNamed && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::fputs(DELTAQ_GUI_NAME ": no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                   stderr);
        return kExitNoDisplay;
    }
    return std::nullopt;
}
