#include "ui/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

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

std::span<char*> Arguments(int argc, char** argv) {
    return std::span(argv, static_cast<std::size_t>(argc)).subspan(1);
}

// Whether the user chose the toolkit's platform rather than leaving it to the display variables.
bool PlatformNamed(int argc, char** argv) {
    return IsSet("QT_QPA_PLATFORM") ||
           std::ranges::any_of(Arguments(argc, argv), [](std::string_view argument) { return argument == "-platform"; });
}

constexpr const char* kNoDisplay = DELTAQ_GUI_NAME ": no display to open the window on: ";

}  // namespace

std::optional<int> ExitBeforeDisplay(int argc, char** argv) {
    for (const std::string_view argument : Arguments(argc, argv)) {
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return EXIT_SUCCESS;
        }
        if (argument == "--version") {
            std::fputs(DELTAQ_GUI_NAME " " DELTAQ_VERSION "\n", stdout);
            return EXIT_SUCCESS;
        }
    }
    if (!PlatformNamed(argc, argv) && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%sneither DISPLAY nor WAYLAND_DISPLAY is set\n", kNoDisplay);
        return kExitNoDisplay;
    }
    return std::nullopt;
}

std::string ToolkitFailureLine(int argc, char** argv) {
    return std::string(kNoDisplay) + (PlatformNamed(argc, argv)
                                          ? "the platform that QT_QPA_PLATFORM or -platform names does not start\n"
                                          : "the display that DISPLAY or WAYLAND_DISPLAY names cannot be reached\n");
}
