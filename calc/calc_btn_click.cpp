#include "calc/calc_btn_click.h"

#include <string_view>

#include "calc/checked.h"
#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/format_result.h"
#include "calc/inputs.h"

namespace calc {
namespace {

// The range fields by their index, 1 or 2.
constexpr std::string_view kTemperatureFields[] = {"", "T1Edit", "T2Edit"};
constexpr std::string_view kPressureFields[] = {"", "P1Edit", "P2Edit"};

bool InputsAreValid(FieldReader& reader) {
    try {
        ReadInputs(reader);
        return true;
    } catch (const Exception&) {  // a text, a sum or a field name; anything else is no input error
        return false;
    }
}

// Evaluates the corners, writing the results at every new maximum; returns whether any was accepted.
// Each corner reads its texts again, in the command's order, after the validation pass; only the
// conversion of a text that has not changed since is saved.
bool SweepCorners(FieldAccess& fields, FieldReader& reader, char separator, CornerObserver* observer) {
    Extended maximum;  // +0
    bool accepted = false;
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            const Extended t = reader.Number(kTemperatureFields[i]);
            const Extended gauge = reader.Number(kPressureFields[j]);
            const Extended atmospheric = reader.Number("PaEdit");
            const PointEvaluation point = EvaluatePoint(t, gauge, atmospheric, [&] { return reader.Programmed(); },
                                                        [&] { return reader.Changed(); });
            if (point.fault) {
                RaiseArithmeticFault(*point.fault);
            }
            const bool newMaximum = SetsNewMaximum(maximum, point.d);
            if (observer != nullptr) {
                observer->CornerEvaluated({point, i, j, newMaximum});
            }
            if (!newMaximum) {
                continue;
            }
            maximum = point.d;
            accepted = true;
            fields.WriteText("DeltaQEdit", FormatResult(Checked(maximum * kPercent), separator));
            fields.WriteText("TEdit", FormatResult(Checked(point.T - kCelsiusOffset), separator));
            const Extended atmosphericAgain = reader.Number("PaEdit");
            fields.WriteText("PEdit", FormatResult(Checked(point.p - atmosphericAgain), separator));
        }
    }
    return accepted;
}

}  // namespace

void CalcBtnClick(FieldAccess& fields, CornerObserver* observer) {
    CalcBtnClick(fields, LocaleDecimalSeparator(), observer);
}

void CalcBtnClick(FieldAccess& fields, char separator, CornerObserver* observer) {
    FieldReader reader(fields, separator);
    if (!InputsAreValid(reader)) {
        fields.ShowErrorBox(kInputErrorText, kInputErrorCaption);
        return;
    }
    if (!SweepCorners(fields, reader, separator, observer)) {
        for (const char* result : {"DeltaQEdit", "TEdit", "PEdit"}) {
            fields.WriteText(result, "");
        }
        fields.ShowErrorBox(kInputErrorText, kInputErrorCaption);
    }
}

}  // namespace calc
