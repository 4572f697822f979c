#include "win/wide_text.h"

#include "calc/utf16.h"

namespace win {

// A wchar_t is a UTF-16 unit on Windows, so the units copy across one for one.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring WideFromUtf8(std::string_view utf8) {
    const std::u16string utf16 = calc::Utf16FromUtf8(utf8);
    return {utf16.begin(), utf16.end()};
}

std::string Utf8FromWide(std::wstring_view wide) {
    return calc::Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace win
