#include "calc/decimal_separator.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace calc {
namespace {

// Written and read on the user-interface thread only.
char decimalSeparator = '.';

char SeparatorOfUserLocale() {
    const locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr)) {
        return '.';
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, userLocale);
    const char result = (radix != nullptr && std::strlen(radix) == 1) ? radix[0] : '.';
    freelocale(userLocale);
    return result;
}

}  // namespace

char LocaleDecimalSeparator() {
    return decimalSeparator;
}

void RefreshDecimalSeparator() {
    decimalSeparator = SeparatorOfUserLocale();
}

void SetLocaleDecimalSeparator(char newSeparator) {
    decimalSeparator = newSeparator;
}

}  // namespace calc
