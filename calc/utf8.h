#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 one character at a time: the one encoder and decoder that every conversion of the program
// goes through.
namespace calc {

// U+FFFD, what a malformed sequence or a character without a form in the target reads as.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 form of code point `c`, 1 to 4 bytes. Example: U+20AC gives E2 82 AC, U+1F600
// gives F0 9F 98 80. `c` is a scalar value: no surrogate, nothing above U+10FFFF.
void AppendUtf8(std::string& out, char32_t c);

// Decodes the sequence at `i` and advances past it; `i` is below `utf8.size()`. A malformed sequence
// reads as one kReplacementCharacter: a byte that cannot start one is skipped alone, a sequence cut
// short by a byte that does not continue it ends before that byte, and an overlong form, a surrogate
// or a code point above U+10FFFF is skipped whole. Example: "\xE2\x82" then "A" gives U+FFFD, then 'A'.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i);

}  // namespace calc
