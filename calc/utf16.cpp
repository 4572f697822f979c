/*
 * Converts whole strings between UTF-8 and UTF-16. DecodeUtf8 and AppendUtf8 handle the bytes, so
 * only the splitting and joining of surrogate pairs is done here. Neither direction fails: what
 * cannot be converted comes out as U+FFFD.
 */
#include "calc/utf16.h"

#include "calc/utf8.h"

namespace calc {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;  // the first code point that needs a pair

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string utf16;
    // Enough for any input: no sequence gives more units than it has bytes.
    utf16.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, i);
        if (c < kFirstSupplementary) {
            utf16 += static_cast<char16_t>(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its low ten,
            // 0x200, give DE00.
            utf16 += static_cast<char16_t>(0xD800 + ((c - kFirstSupplementary) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((c - kFirstSupplementary) & 0x3FF));
        }
    }
    return utf16;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        // Zero is no low surrogate, so a high one at the end counts as unpaired.
        const char32_t next = i + 1 < utf16.size() ? utf16[i + 1] : 0;
        if (IsHighSurrogate(unit) && IsLowSurrogate(next)) {
            AppendUtf8(utf8, kFirstSupplementary + ((unit - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(utf8, kReplacementCharacter);
        } else {
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

}  // namespace calc
