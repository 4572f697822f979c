#include "calc/regional_separator.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace calc {

// The numeric locale that LC_ALL, LC_NUMERIC and LANG name, without touching the process's own.
char SeparatorOfUserSettings() {
    const locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr)) {
        return '.';
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, userLocale);
    const char result = (radix != nullptr && std::strlen(radix) == 1) ? radix[0] : '.';
    freelocale(userLocale);
    return result;
}

}  // namespace calc
