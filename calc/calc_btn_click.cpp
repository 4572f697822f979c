#include "calc/calc_btn_click.h"

#include <string_view>

#include "calc/compressibility.h"
#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/format_result.h"
#include "calc/checked.h"
#include "calc/inputs.h"

namespace calc {
namespace {

// The range fields by their index, 1 or 2.
constexpr std::string_view kTemperatureFields[] = {"", "T1Edit", "T2Edit"};
constexpr std::string_view kPressureFields[] = {"", "P1Edit", "P2Edit"};

bool InputsAreValid(FieldAccess& fields, char separator) {
    try {
        ReadInputs(fields, separator);
        return true;
    } catch (const Exception&) {  // a text, a sum or a field name; anything else is no input error
        return false;
    }
}

// Evaluates the corners, writing the results at every new maximum; returns whether any was accepted.
bool SweepCorners(FieldAccess& fields, char separator, CornerObserver* observer) {
    Extended maximum;  // +0
    bool accepted = false;
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            const Extended T = ReadNumber(fields, kTemperatureFields[i], separator) + kCelsiusOffset;
            const Extended gauge = ReadNumber(fields, kPressureFields[j], separator);
            const Extended p = gauge + ReadNumber(fields, "PaEdit", separator);

            const Extended rho1 = ReadNumber(fields, "RoEdit", separator);
            const Extended x1 = ReadContent(fields, "CO2Edit", "N2Edit", separator);
            const Extended z1 = Checked(CompressibilityFactor(T, p, rho1, x1));

            const Extended rho2 = ReadNumber(fields, "NewRoEdit", separator);
            const Extended x2 = ReadContent(fields, "NewCO2Edit", "NewN2Edit", separator);
            const Extended z2 = Checked(CompressibilityFactor(T, p, rho2, x2));

            const Extended d = Checked(Deviation(z1, z2));
            const bool newMaximum = SetsNewMaximum(maximum, d);
            if (observer != nullptr) {
                observer->CornerEvaluated({i, j, T, p, z1, z2, d, newMaximum});
            }
            if (!newMaximum) {
                continue;
            }
            maximum = d;
            accepted = true;
            fields.WriteText("DeltaQEdit", FormatResult(Checked(maximum * kPercent), separator));
            fields.WriteText("TEdit", FormatResult(Checked(T - kCelsiusOffset), separator));
            const Extended atmospheric = ReadNumber(fields, "PaEdit", separator);
            fields.WriteText("PEdit", FormatResult(Checked(p - atmospheric), separator));
        }
    }
    return accepted;
}

}  // namespace

void CalcBtnClick(FieldAccess& fields, CornerObserver* observer) {
    CalcBtnClick(fields, LocaleDecimalSeparator(), observer);
}

void CalcBtnClick(FieldAccess& fields, char separator, CornerObserver* observer) {
    if (!InputsAreValid(fields, separator)) {
        fields.ShowErrorBox(kInputErrorText, kInputErrorCaption);
        return;
    }
    if (!SweepCorners(fields, separator, observer)) {
        for (const char* result : {"DeltaQEdit", "TEdit", "PEdit"}) {
            fields.WriteText(result, "");
        }
        fields.ShowErrorBox(kInputErrorText, kInputErrorCaption);
    }
}

}  // namespace calc
