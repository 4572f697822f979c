#include "calc/inputs.h"

#include <algorithm>

#include "calc/checked.h"
#include "calc/parse_number.h"

namespace calc {

Extended FieldReader::Number(std::string_view name) {
    std::string text = fields_.ReadText(name);
    const auto known = std::ranges::find(converted_, name, &Converted::name);
    if (known != converted_.end() && known->text == text) {
        return known->number;
    }
    const Extended number = ParseNumber(text, separator_);
    if (known != converted_.end()) {
        known->text = std::move(text);
        known->number = number;
    } else {
        converted_.push_back({std::string(name), std::move(text), number});
    }
    return number;
}

Extended FieldReader::Content(std::string_view co2Field, std::string_view n2Field) {
    const Extended co2 = Number(co2Field);
    const Extended n2 = Number(n2Field);
    return Checked(co2 + n2);
}

Composition FieldReader::Programmed() {
    const Extended rho = Number("RoEdit");
    return {rho, Content("CO2Edit", "N2Edit")};
}

Composition FieldReader::Changed() {
    const Extended rho = Number("NewRoEdit");
    return {rho, Content("NewCO2Edit", "NewN2Edit")};
}

Inputs ReadInputs(FieldReader& reader) {
    constexpr std::string_view kTemperatureFields[] = {"T1Edit", "T2Edit"};
    constexpr std::string_view kPressureFields[] = {"P1Edit", "P2Edit"};
    Inputs inputs{};
    // Each corner's texts, as the sweep will read them, so that the first failure is the command's.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            inputs.temperatures[i] = reader.Number(kTemperatureFields[i]);
            inputs.gauges[j] = reader.Number(kPressureFields[j]);
            inputs.atmospheric = reader.Number("PaEdit");
            Checked(inputs.atmospheric + inputs.gauges[j]);
        }
    }
    inputs.programmed = reader.Programmed();
    inputs.changed = reader.Changed();
    return inputs;
}

}  // namespace calc
