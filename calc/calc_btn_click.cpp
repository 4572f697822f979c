#include "calc/calc_btn_click.h"

#include "calc/checked.h"
#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/fields.h"
#include "calc/format_result.h"
#include "calc/inputs.h"

namespace calc {
namespace {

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
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const Extended t = reader.Number(*kTemperatureFields[i]);
            const Extended gauge = reader.Number(*kPressureFields[j]);
            const Extended atmospheric = reader.Number(FieldNamed("PaEdit"));
            const PointEvaluation point = EvaluatePoint(t, gauge, atmospheric, [&] { return reader.Programmed(); },
                                                        [&] { return reader.Changed(); });
            if (point.fault) {
                RaiseArithmeticFault(*point.fault);
            }
            const bool newMaximum = SetsNewMaximum(maximum, point.d);
            if (observer != nullptr) {
                observer->CornerEvaluated({point, i + 1, j + 1, newMaximum});
            }
            if (!newMaximum) {
                continue;
            }
            maximum = point.d;
            accepted = true;
            fields.WriteText(FieldNamed("DeltaQEdit").name, FormatResult(Checked(maximum * kPercent), separator));
            fields.WriteText(FieldNamed("TEdit").name, FormatResult(Checked(point.T - kCelsiusOffset), separator));
            const Extended atmosphericAgain = reader.Number(FieldNamed("PaEdit"));
            fields.WriteText(FieldNamed("PEdit").name, FormatResult(Checked(point.p - atmosphericAgain), separator));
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
        for (const FieldDefault* result : kResultFields) {
            fields.WriteText(result->name, "");
        }
        fields.ShowErrorBox(kInputErrorText, kInputErrorCaption);
    }
}

}  // namespace calc
