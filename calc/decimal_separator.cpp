#include "calc/decimal_separator.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "calc/regional_separator.h"

namespace calc {
namespace {

// Written and read on the user-interface thread only.
char decimalSeparator = kDefaultDecimalSeparator;

}  // namespace

bool IsUsableDecimalSeparator(char c) {
    const bool printable = c > ' ' && c < 0x7F;
    const bool digit = c >= '0' && c <= '9';
    return printable && !digit && std::string_view("+-Ee;\"").find(c) == std::string_view::npos;
}

char LocaleDecimalSeparator() {
    return decimalSeparator;
}

void RefreshDecimalSeparator() {
    const std::optional<char> symbol = SymbolOfUserSettings();
    decimalSeparator = symbol && IsUsableDecimalSeparator(*symbol) ? *symbol : kDefaultDecimalSeparator;
}

void SetLocaleDecimalSeparator(char newSeparator) {
    if (!IsUsableDecimalSeparator(newSeparator)) {
        throw std::invalid_argument("the decimal separator must be " + std::string(kDecimalSeparatorRule));
    }
    decimalSeparator = newSeparator;
}

}  // namespace calc
