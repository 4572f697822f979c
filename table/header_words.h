#pragma once

#include <string_view>

#include "calc/fields.h"

namespace table {

// The field a header cell names: by its name as deltaq knows it ("T1Edit", any case), by that name
// without "Edit", or by a caption a user types ("N2", "ρ", "плотность", "t от", …). Letters compare
// without regard to case, "ё" as "е", "₂" as "2", runs of spaces as one; the text from the first
// comma on is a unit and not compared ("ρ, кг/м³" names RoEdit). A result field is named too
// ("ΔQ", "t, °C"); none for another word.
const calc::FieldDefault* FieldOfHeader(std::string_view utf8Cell);

}  // namespace table
