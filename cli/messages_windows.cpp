#include "cli/messages.h"

// Debian has no gettext runtime for MinGW-w64: deltaq.exe speaks English.
namespace cli {

void UseUserLanguage() {}

const char* _(const char* message) {
    return message;
}

}  // namespace cli
