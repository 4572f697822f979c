#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/field_access.h"
#include "calc/fields.h"
#include "calc/number.h"
#include "calc/point_evaluation.h"

namespace calc {

// Reads field texts as numbers with one decimal separator. Every read asks the FieldAccess for the
// text; a text equal to the one last read from the same field is not converted again, its number
// being the same, while any other text is converted as if it were read for the first time.
class FieldReader {
public:
    FieldReader(FieldAccess& fields, char separator) : fields_(fields), separator_(separator) {}

    // The number of a field's text, the field one of kFields (as FieldNamed gives it); raises what
    // ReadText or ParseNumber raise.
    Extended Number(const FieldDefault& field);

    // N2 content plus CO2 content of one composition, the CO2 field read first; an overflowing sum
    // raises EOverflow.
    Extended Content(const FieldDefault& co2Field, const FieldDefault& n2Field);

    // RoEdit, then CO2Edit + N2Edit; NewRoEdit, then NewCO2Edit + NewN2Edit.
    Composition Programmed();
    Composition Changed();

private:
    struct Converted {
        std::string text;
        Extended number;
    };

    FieldAccess& fields_;
    char separator_;
    std::array<std::optional<Converted>, kFields.size()> converted_;  // by place in kFields: the last text read
};

// The eleven inputs as numbers, with the sums the corners are formed from.
struct Inputs {
    Extended temperatures[2];  // T1Edit, T2Edit, °C
    Extended gauges[2];        // P1Edit, P2Edit, kPa
    Extended atmospheric;      // PaEdit, kPa
    Composition programmed;    // RoEdit, CO2Edit + N2Edit
    Composition changed;       // NewRoEdit, NewCO2Edit + NewN2Edit
};

// The calculate command's validation pass: the 18 reads in its order (for each corner T, P and PaEdit
// with PaEdit + P formed, then RoEdit, CO2Edit + N2Edit, NewRoEdit, NewCO2Edit + NewN2Edit), raising its
// first failure: EConvertError for a text, EOverflow for a sum, an Exception for an unknown field.
// Example: the window's default texts with NewN2Edit "1,5", NewCO2Edit "2", NewRoEdit "0,72" give, with
// any separator, temperatures {-30, 40}, gauges {300, 500}, atmospheric 100, x1 = 1.01 + 0.12,
// x2 = 2 + 1.5.
Inputs ReadInputs(FieldReader& reader);

}  // namespace calc
