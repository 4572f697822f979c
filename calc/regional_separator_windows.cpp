#include "calc/regional_separator.h"

#include <windows.h>

namespace calc {

// The decimal symbol of the user's default locale, as Region in the settings shows it.
std::optional<char> SymbolOfUserSettings() {
    wchar_t symbol[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    // The length counts the terminating null: 2 is one UTF-16 unit, and one below 0x80 is one byte.
    if (length == 2 && symbol[0] != 0 && symbol[0] < 0x80) {
        return static_cast<char>(symbol[0]);
    }
    return std::nullopt;
}

}  // namespace calc
