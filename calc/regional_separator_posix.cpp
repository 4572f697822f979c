#include "calc/regional_separator.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace calc {

// The numeric locale that LC_ALL, LC_NUMERIC and LANG name, without touching the process's own.
std::optional<char> SymbolOfUserSettings() {
    const locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr)) {
        return std::nullopt;
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, userLocale);
    const std::optional<char> result =
        radix != nullptr && std::strlen(radix) == 1 ? std::optional<char>(radix[0]) : std::nullopt;
    freelocale(userLocale);
    return result;
}

}  // namespace calc
