#pragma once

#include <string>
#include <string_view>

// UTF-8, the text of the program, against UTF-16, the text of the Windows API. Plain code, so that
// the Windows front ends' one conversion is built and tested on every platform.
namespace calc {

// UTF-8 to UTF-16; a character above U+FFFF becomes a surrogate pair, and a malformed sequence
// becomes U+FFFD as DecodeUtf8 reads it. Example: "\xF0\x9F\x98\x80" (U+1F600) gives D83D DE00.
std::u16string Utf16FromUtf8(std::string_view utf8);

// UTF-16 to UTF-8; a surrogate that is not half of a pair in order, high then low, becomes U+FFFD.
// Example: D83D DE00 gives F0 9F 98 80; DE00 D83D gives two U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

}  // namespace calc
