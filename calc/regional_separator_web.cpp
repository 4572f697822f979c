#include "calc/regional_separator.h"

#include <emscripten/emscripten.h>

// The decimal symbol of the browser's first language as its number formatting writes it, as a
// character code; -1 when there is none of one UTF-16 unit.
EM_JS(int, BrowserDecimalSymbol, (), {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language;
    let decimal;
    try {
        decimal = new Intl.NumberFormat(language).formatToParts(1.5).find((part) => part.type === "decimal");
    } catch (error) {
        return -1;
    }
    return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : -1;
});

namespace calc {

// The symbol of the language the browser asks pages in: the web page's regional settings.
std::optional<char> SymbolOfUserSettings() {
    const int symbol = BrowserDecimalSymbol();
    if (symbol < 0 || symbol > 0x7F) {
        return std::nullopt;
    }
    return static_cast<char>(symbol);
}

}  // namespace calc
