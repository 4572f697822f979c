#pragma once

#include <string>
#include <string_view>

// Windows-1251, the single-byte text of the window's fields and messages, and UTF-8, the text of
// the desktop and the terminal.
namespace calc {

// The byte that stands for a character Windows-1251 cannot hold. It is the one byte the code page
// leaves undefined, so it never reads as a digit, a sign, a space or a decimal mark.
inline constexpr char kUnmappableByte = '\x98';

// UTF-8 to Windows-1251; a character without a single-byte form, or a malformed sequence, becomes
// kUnmappableByte. Example: "Ошибка" gives the six bytes CE F8 E8 E1 EA E0.
std::string Utf8ToCp1251(std::string_view utf8);

// Windows-1251 to UTF-8; kUnmappableByte becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace calc
