#pragma once

#include <string>
#include <string_view>

// UTF-8, the text of the window's description and of the calculation's Windows-1251 texts once
// converted, against UTF-16, the text of the W functions.
namespace win {

std::wstring WideFromUtf8(std::string_view utf8);

std::string Utf8FromWide(std::wstring_view wide);

}  // namespace win
