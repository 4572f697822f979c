#pragma once

#include <array>
#include <string_view>

// The fields of the window that the calculate command reads and writes.
namespace calc {

struct FieldDefault {
    std::string_view name;
    std::string_view text;  // the text a freshly opened window shows
};

// The eleven input fields, in the order a user fills them in, then the three result fields.
inline constexpr std::array<FieldDefault, 14> kFields = {{
    {"T1Edit", "-30"},
    {"T2Edit", "40"},
    {"P1Edit", "300"},
    {"P2Edit", "500"},
    {"PaEdit", "100"},
    {"N2Edit", "0,12"},
    {"CO2Edit", "1,01"},
    {"RoEdit", "0,6833"},
    {"NewN2Edit", ""},
    {"NewCO2Edit", ""},
    {"NewRoEdit", ""},
    {"DeltaQEdit", ""},
    {"TEdit", ""},
    {"PEdit", ""},
}};

inline constexpr std::size_t kInputFieldCount = 11;

// Field names compare without regard to the case of Latin letters. Inline: every read compares one.
constexpr bool SameFieldName(std::string_view a, std::string_view b) {
    const auto latinLower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && latinLower(a[i]) != latinLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The field a name means, names comparing as above; none when no field has it.
constexpr const FieldDefault* FindField(std::string_view name) {
    for (const FieldDefault& field : kFields) {
        if (SameFieldName(field.name, name)) {
            return &field;
        }
    }
    return nullptr;
}

// Whether a field is one of the eleven inputs a user types; the others are the command's results.
constexpr bool IsInputField(const FieldDefault& field) {
    return static_cast<std::size_t>(&field - kFields.data()) < kInputFieldCount;
}

// The field of that exact name; a name that is not a field does not compile where the call is
// evaluated at compile time.
consteval const FieldDefault& FieldNamed(std::string_view name) {
    for (const FieldDefault& field : kFields) {
        if (field.name == name) {
            return field;
        }
    }
    throw "no field of that name";
}

// The ends of the temperature range and of the gauge-pressure range, the first end first.
inline constexpr std::array<const FieldDefault*, 2> kTemperatureFields = {&FieldNamed("T1Edit"), &FieldNamed("T2Edit")};
inline constexpr std::array<const FieldDefault*, 2> kPressureFields = {&FieldNamed("P1Edit"), &FieldNamed("P2Edit")};

// The command's results, in the order it writes them.
inline constexpr std::array<const FieldDefault*, 3> kResultFields = {&FieldNamed("DeltaQEdit"), &FieldNamed("TEdit"),
                                                                     &FieldNamed("PEdit")};

}  // namespace calc
