#include "calc/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "calc/utf8.h"

namespace calc {
namespace {

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я (U+0410 to U+044F) in order.
constexpr std::array<char32_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    kReplacementCharacter, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char32_t kCyrillicCapitalA = 0x0410;
constexpr char32_t kCyrillicSmallYa = 0x044F;

char32_t CodePointOf(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte < 0xC0) {
        return kUpperHalf[byte - 0x80];
    }
    return kCyrillicCapitalA + (byte - 0xC0);
}

char ByteOf(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<char>(codePoint);
    }
    if (codePoint >= kCyrillicCapitalA && codePoint <= kCyrillicSmallYa) {
        return static_cast<char>(0xC0 + (codePoint - kCyrillicCapitalA));
    }
    if (codePoint == kReplacementCharacter) {
        return kUnmappableByte;
    }
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), codePoint);
    return found == kUpperHalf.end() ? kUnmappableByte : static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        out += ByteOf(DecodeUtf8(utf8, i));
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (const char byte : cp1251) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(byte)));
    }
    return out;
}

}  // namespace calc
