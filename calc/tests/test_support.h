#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extended/extended.h"
#include "extended/tests/extended_bits.h"
#include "locale_guards.h"

namespace calc::test {

// The number that a text of C's printf("%La") form on an x87 machine stands for, exactly: an optional
// "-", "0x", hex digits with an optional ".", "p" and a signed decimal exponent, such as
// "0x8.893333333333333p+5" (273.15) or "0x0.000000000000001p-16385" (the smallest subnormal); or
// "inf", "nan", each after an optional "-". A text whose value is not an extended number, normal or
// subnormal, without rounding is refused with std::invalid_argument: in a constant expression that
// refusal fails the build.
constexpr Extended FromHexText(std::string_view text) {
    const auto refuse = [text]() -> Extended {
        throw std::invalid_argument("not an exact extended number: \"" + std::string(text) + "\"");
    };
    const bool negative = text.starts_with('-');
    const std::string_view magnitude = text.substr(negative ? 1 : 0);
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (magnitude == "inf") {
        return Extended::FromBits(static_cast<std::uint16_t>(sign | 0x7FFF), 0x8000'0000'0000'0000);
    }
    if (magnitude == "nan") {  // printf shows every NaN so: the quiet one with no payload
        return Extended::FromBits(static_cast<std::uint16_t>(sign | 0x7FFF), 0xC000'0000'0000'0000);
    }
    const std::size_t p = magnitude.find('p');
    if (!magnitude.starts_with("0x") || p == std::string_view::npos) {
        return refuse();
    }

    // The digits' value is significand × 2^zerosAfter, the significand's bits taken from its first
    // 1 on; a 1 beyond the 64th of them cannot be held.
    std::uint64_t significand = 0;
    int taken = 0;
    int zerosAfter = 0;
    int fractionDigits = 0;
    bool point = false;
    bool anyDigit = false;
    for (const char c : magnitude.substr(2, p - 2)) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c == '.' && !point) {
            point = true;
            continue;
        } else {
            return refuse();
        }
        anyDigit = true;
        fractionDigits += point ? 1 : 0;
        for (int bit = 3; bit >= 0; --bit) {
            const bool one = ((digit >> bit) & 1) != 0;
            if (taken == 0 && !one) {
                continue;
            }
            if (taken == 64) {
                if (one) {
                    return refuse();
                }
                ++zerosAfter;
                continue;
            }
            significand = (significand << 1) | (one ? 1 : 0);
            ++taken;
        }
    }
    const std::string_view exponentText = magnitude.substr(p + 1);
    const bool exponentNegative = exponentText.starts_with('-');
    const bool exponentSigned = exponentNegative || exponentText.starts_with('+');
    const std::string_view exponentDigits = exponentText.substr(exponentSigned ? 1 : 0);
    if (!anyDigit || exponentDigits.empty() || exponentDigits.size() > 6) {
        return refuse();
    }
    int exponent = 0;
    for (const char c : exponentDigits) {
        if (c < '0' || c > '9') {
            return refuse();
        }
        exponent = exponent * 10 + (c - '0');
    }
    if (taken == 0) {
        return Extended::FromBits(sign, 0);
    }

    // The integer bit on top: the value is significand × 2^(binaryExponent − 63).
    significand <<= 64 - taken;
    const int binaryExponent =
        (taken - 1) + zerosAfter + (exponentNegative ? -exponent : exponent) - 4 * fractionDigits;
    const int biased = binaryExponent + 0x3FFF;
    if (biased >= 0x7FFF) {
        return refuse();
    }
    if (biased >= 1) {
        return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
    }
    // A subnormal: the significand shifted down to the exponent of the smallest normal numbers, with
    // exponent field 0; no 1 may be shifted out.
    const int shift = 1 - biased;
    if (shift >= 64 || (significand & ((std::uint64_t{1} << shift) - 1)) != 0) {
        return refuse();
    }
    return Extended::FromBits(sign, significand >> shift);
}

// A number to `digits` significant digits by printf's "%.*g", through the nearest double: the tables
// give fewer digits than a double holds.
inline std::string Significant(Extended x, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, x.ToDouble());
    return text;
}

// The rows of a file of reference/ (written by make_vectors.py), split at ";", without the header.
inline std::vector<std::vector<std::string>> ReferenceRows(const std::string& file) {
    std::ifstream in(std::string(CALC_TEST_REFERENCE_DIR) + "/" + file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string>& cells = rows.emplace_back();
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, ';');) {
            cells.push_back(cell);
        }
    }
    return rows;
}

// One corner of the sweep from compressibility_vectors.csv: the texts of the fields it reads, both
// range fields of a kind holding the corner's text, and the Numbers the sweep forms from them.
struct ReferenceCorner {
    std::vector<std::pair<std::string, std::string>> texts;  // field name, text
    Extended T, p, rho1, x1, rho2, x2, z1, z2, d;
};

inline std::vector<ReferenceCorner> ReferenceCorners() {
    constexpr const char* kFieldsOfColumns[][2] = {
        {"T1Edit", "T2Edit"}, {"P1Edit", "P2Edit"}, {"PaEdit"},    {"RoEdit"},    {"N2Edit"},
        {"CO2Edit"},          {"NewRoEdit"},        {"NewN2Edit"}, {"NewCO2Edit"},
    };
    constexpr std::size_t kTextColumns = std::size(kFieldsOfColumns);
    std::vector<ReferenceCorner> corners;
    for (const std::vector<std::string>& row : ReferenceRows("compressibility_vectors.csv")) {
        if (row.size() != kTextColumns + 9) {
            return {};
        }
        ReferenceCorner& corner = corners.emplace_back();
        for (std::size_t column = 0; column < kTextColumns; ++column) {
            for (const char* field : kFieldsOfColumns[column]) {
                if (field != nullptr) {
                    corner.texts.emplace_back(field, row[column]);
                }
            }
        }
        const auto* values = &row[kTextColumns];
        corner.T = FromHexText(values[0]);
        corner.p = FromHexText(values[1]);
        corner.rho1 = FromHexText(values[2]);
        corner.x1 = FromHexText(values[3]);
        corner.rho2 = FromHexText(values[4]);
        corner.x2 = FromHexText(values[5]);
        corner.z1 = FromHexText(values[6]);
        corner.z2 = FromHexText(values[7]);
        corner.d = FromHexText(values[8]);
    }
    return corners;
}

}  // namespace calc::test
