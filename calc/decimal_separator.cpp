#include "calc/decimal_separator.h"

#include "calc/regional_separator.h"

namespace calc {
namespace {

// Written and read on the user-interface thread only.
char decimalSeparator = '.';

}  // namespace

char LocaleDecimalSeparator() {
    return decimalSeparator;
}

void RefreshDecimalSeparator() {
    decimalSeparator = SeparatorOfUserSettings();
}

void SetLocaleDecimalSeparator(char newSeparator) {
    decimalSeparator = newSeparator;
}

}  // namespace calc
