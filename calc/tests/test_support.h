#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "locale_guards.h"

namespace calc::test {

// A number written to `digits` significant digits, as the reference tables give them.
inline std::string Significant(long double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lg", digits, value);
    return text;
}

// The exact bits of a number, for messages about bit-for-bit comparisons.
inline std::string Hex(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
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
    long double T, p, rho1, x1, rho2, x2, z1, z2, d;
};

inline std::vector<ReferenceCorner> ReferenceCorners() {
    constexpr const char* kFieldsOfColumns[][2] = {
        {"T1Edit", "T2Edit"}, {"P1Edit", "P2Edit"}, {"PaEdit"},    {"RoEdit"},    {"N2Edit"},
        {"CO2Edit"},          {"NewRoEdit"},        {"NewN2Edit"}, {"NewCO2Edit"},
    };
    constexpr std::size_t kTextColumns = std::size(kFieldsOfColumns);
    const auto number = [](const std::string& hex) { return std::strtold(hex.c_str(), nullptr); };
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
        corner.T = number(values[0]);
        corner.p = number(values[1]);
        corner.rho1 = number(values[2]);
        corner.x1 = number(values[3]);
        corner.rho2 = number(values[4]);
        corner.x2 = number(values[5]);
        corner.z1 = number(values[6]);
        corner.z2 = number(values[7]);
        corner.d = number(values[8]);
    }
    return corners;
}

}  // namespace calc::test
