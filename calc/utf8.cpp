/*
 * Encodes and decodes single code points, with six bits in each continuation byte and the rest in
 * the lead. The decoder gathers the bits first and judges the value afterwards, so a complete but
 * forbidden sequence is consumed whole.
 */
#include "calc/utf8.h"

namespace calc {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The shift binds tighter than the |, so for U+0416 this is C0 | 10, D0, and the next byte
        // is 80 | 16, 96.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t DecodeUtf8(std::string_view utf8, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // The number of continuation bytes after the lead, which also indexes kShortestForm.
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        c = lead & 0x07;
    } else {
        return kReplacementCharacter;
    }
    for (int k = 0; k < length; ++k) {
        // The offending byte is not consumed, so the next call starts with it.
        if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            return kReplacementCharacter;
        }
        c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    }
    // An overlong form would smuggle in an ASCII character such as "." under another name.
    constexpr char32_t kShortestForm[] = {0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = c >= 0xD800 && c <= 0xDFFF;
    // C0 AE gives 0x2E with length 1, below 0x80, and so is refused.
    return (c < kShortestForm[length] || c > 0x10FFFF || isSurrogate) ? kReplacementCharacter : c;
}

}  // namespace calc
