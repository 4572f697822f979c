#include "calc/fields.h"

#include <algorithm>

namespace calc {
namespace {

char LatinLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameFieldName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LatinLower(x) == LatinLower(y); });
}

}  // namespace calc
