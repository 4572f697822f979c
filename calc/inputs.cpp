#include "calc/inputs.h"

#include <utility>

#include "calc/checked.h"
#include "calc/parse_number.h"

namespace calc {

Extended FieldReader::Number(const FieldDefault& field) {
    std::string text = fields_.ReadText(field.name);
    std::optional<Converted>& known = converted_[static_cast<std::size_t>(&field - kFields.data())];
    if (known && known->text == text) {
        return known->number;
    }
    const Extended number = ParseNumber(text, separator_);
    known = Converted{std::move(text), number};
    return number;
}

Extended FieldReader::Content(const FieldDefault& co2Field, const FieldDefault& n2Field) {
    const Extended co2 = Number(co2Field);
    const Extended n2 = Number(n2Field);
    return Checked(co2 + n2);
}

Composition FieldReader::Programmed() {
    const Extended rho = Number(FieldNamed("RoEdit"));
    return {rho, Content(FieldNamed("CO2Edit"), FieldNamed("N2Edit"))};
}

Composition FieldReader::Changed() {
    const Extended rho = Number(FieldNamed("NewRoEdit"));
    return {rho, Content(FieldNamed("NewCO2Edit"), FieldNamed("NewN2Edit"))};
}

Inputs ReadInputs(FieldReader& reader) {
    Inputs inputs{};
    // Each corner's texts, as the sweep will read them, so that the first failure is the command's.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            inputs.temperatures[i] = reader.Number(*kTemperatureFields[i]);
            inputs.gauges[j] = reader.Number(*kPressureFields[j]);
            inputs.atmospheric = reader.Number(FieldNamed("PaEdit"));
            Checked(inputs.atmospheric + inputs.gauges[j]);
        }
    }
    inputs.programmed = reader.Programmed();
    inputs.changed = reader.Changed();
    return inputs;
}

}  // namespace calc
