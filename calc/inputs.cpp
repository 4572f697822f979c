#include "calc/inputs.h"

#include "calc/checked.h"
#include "calc/parse_number.h"

namespace calc {

Extended ReadNumber(FieldAccess& fields, std::string_view name, char separator) {
    return ParseNumber(fields.ReadText(name), separator);
}

Extended ReadContent(FieldAccess& fields, std::string_view co2Field, std::string_view n2Field, char separator) {
    const Extended co2 = ReadNumber(fields, co2Field, separator);
    const Extended n2 = ReadNumber(fields, n2Field, separator);
    return Checked(co2 + n2);
}

Inputs ReadInputs(FieldAccess& fields, char separator) {
    constexpr std::string_view kTemperatureFields[] = {"T1Edit", "T2Edit"};
    constexpr std::string_view kPressureFields[] = {"P1Edit", "P2Edit"};
    Inputs inputs{};
    // Each corner's texts, as the sweep will read them, so that the first failure is the command's.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            inputs.temperatures[i] = ReadNumber(fields, kTemperatureFields[i], separator);
            inputs.gauges[j] = ReadNumber(fields, kPressureFields[j], separator);
            inputs.atmospheric = ReadNumber(fields, "PaEdit", separator);
            Checked(inputs.atmospheric + inputs.gauges[j]);
        }
    }
    inputs.rho1 = ReadNumber(fields, "RoEdit", separator);
    inputs.x1 = ReadContent(fields, "CO2Edit", "N2Edit", separator);
    inputs.rho2 = ReadNumber(fields, "NewRoEdit", separator);
    inputs.x2 = ReadContent(fields, "NewCO2Edit", "NewN2Edit", separator);
    return inputs;
}

}  // namespace calc
