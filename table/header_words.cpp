#include "table/header_words.h"

#include <algorithm>
#include <array>
#include <string>

#include "calc/utf8.h"

namespace table {
namespace {

// Each field by its name, then the words a user types for it, as Normalized leaves them.
struct FieldWords {
    std::string_view field;
    std::array<std::string_view, 7> words;  // the unused ones empty
};

constexpr std::array<FieldWords, calc::kFields.size()> kFieldWords = {{
    {"T1Edit", {"t1", "t от", "температура от"}},
    {"T2Edit", {"t2", "t до", "температура до"}},
    {"P1Edit", {"p1", "p от", "давление от", "давление изб. от"}},
    {"P2Edit", {"p2", "p до", "давление до", "давление изб. до"}},
    {"PaEdit", {"pa", "p атм", "pатм", "давление атм.", "атмосферное давление"}},
    {"N2Edit", {"n2", "азот"}},
    {"CO2Edit", {"co2", "диоксид углерода"}},
    {"RoEdit", {"ro", "ρ", "плотность"}},
    {"NewN2Edit", {"newn2", "n2 изм", "n2 измененный", "n2 новый", "азот изм"}},
    {"NewCO2Edit", {"newco2", "co2 изм", "co2 измененный", "co2 новый", "диоксид углерода изм"}},
    {"NewRoEdit",
     {"newro", "ρ изм", "ρ измененная", "ρ новая", "плотность изм", "плотность измененная", "плотность новая"}},
    {"DeltaQEdit", {"deltaq", "δq", "dq", "погрешность"}},
    {"TEdit", {"t", "t при δq"}},
    {"PEdit", {"p", "p при δq"}},
}};

// The letter in lower case for the Latin, Cyrillic and Greek capitals a header holds; "ё" as "е", "₂" as "2".
char32_t Folded(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я') || (c >= U'Α' && c <= U'Ω' && c != 0x3A2)) {
        return c + 0x20;
    }
    if (c == U'Ё' || c == U'ё') {
        return U'е';
    }
    return c == U'₂' ? U'2' : c;
}

// The cell as the words above are written: folded, spaces trimmed and single, up to its first comma.
std::string Normalized(std::string_view cell) {
    std::string word;
    bool space = false;
    for (std::size_t i = 0; i < cell.size();) {
        const char32_t c = calc::DecodeUtf8(cell, i);
        if (c == U',') {
            break;
        }
        if (c == U' ' || c == U'\t' || c == 0xA0) {
            space = !word.empty();
            continue;
        }
        if (space) {
            word += ' ';
            space = false;
        }
        calc::AppendUtf8(word, Folded(c));
    }
    return word;
}

}  // namespace

const calc::FieldDefault* FieldOfHeader(std::string_view utf8Cell) {
    const std::string word = Normalized(utf8Cell);
    if (const calc::FieldDefault* named = calc::FindField(word)) {
        return named;
    }
    for (const FieldWords& field : kFieldWords) {
        if (!word.empty() && std::find(field.words.begin(), field.words.end(), word) != field.words.end()) {
            return calc::FindField(field.field);
        }
    }
    return nullptr;
}

}  // namespace table
