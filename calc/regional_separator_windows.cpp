#include "calc/regional_separator.h"

#include <windows.h>

namespace calc {

// The decimal symbol of the user's default locale, as Region in the settings shows it.
char SeparatorOfUserSettings() {
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // The length counts the terminating null: 2 is one UTF-16 unit, and one below 0x80 is one byte.
    if (length == 2 && separator[0] != 0 && separator[0] < 0x80) {
        return static_cast<char>(separator[0]);
    }
    return '.';
}

}  // namespace calc
