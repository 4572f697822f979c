#pragma once

#include <string>

#include "calc/cp1251.h"
#include "calc/field_access.h"
#include "calc/number.h"
#include "calc/point_evaluation.h"

namespace calc {

// The fraction-to-percent factor of ΔQ, exact.
inline constexpr Extended kPercent = Extended::FromInteger(100);

// The input-error message and its caption, as the fields' Windows-1251 text.
inline const std::string kInputErrorText = Utf8ToCp1251("Введите данные для расчета!");
inline const std::string kInputErrorCaption = Utf8ToCp1251("Ошибка");

// The selection rule: from +0, a deviation not below the largest so far replaces it, so a tie goes to
// the later point.
inline bool SetsNewMaximum(Extended maximum, Extended d) {
    return !(maximum > d);
}

// One corner of the sweep as the command evaluated it: the point's numbers (never with a fault: a
// fault ends the command before its corner is told), where it lies and whether it was accepted.
struct Corner : PointEvaluation {
    int temperatureIndex;  // 1 or 2: T1Edit or T2Edit
    int pressureIndex;     // 1 or 2: P1Edit or P2Edit
    bool accepted;         // d set a new maximum (ties included) and the results were written
};

// Told of every corner once its deviation is known, before its results are written.
class CornerObserver {
public:
    virtual ~CornerObserver() = default;
    virtual void CornerEvaluated(const Corner& corner) = 0;
};

// The calculate command: the largest relative deviation between the compressibility factors of the
// programmed and the changed gas composition over the four corners of the temperature × gauge-pressure
// range, written in percent to DeltaQEdit with the corner's temperature (°C) to TEdit and gauge
// pressure (kPa) to PEdit.
//
// First every input text is converted, and the sums the sweep will form are formed; any failure
// shows the input-error box and ends the command with no field written. Then the corners
// (T1,P1), (T1,P2), (T2,P1), (T2,P2) are computed in this order, d = |Z1 − Z2| / Z1, and every corner
// whose d is not below the largest so far writes the three result fields at once. When no corner is
// accepted (every Z1 negative) the result fields are cleared and the input-error box is shown, so that
// no earlier result passes for this one.
//
// An arithmetic fault of the sweep (EZeroDivide at 0 K, EOverflow, EInvalidOp) ends the command at the
// faulting operation and propagates to the caller; the fields written before it keep their texts.
// `observer`, when given, is told of each evaluated corner.
//
// The texts are read and the results written with LocaleDecimalSeparator() as it is when the command
// starts, as the window defines it; the second form takes the separator from its caller instead.
void CalcBtnClick(FieldAccess& fields, CornerObserver* observer = nullptr);
void CalcBtnClick(FieldAccess& fields, char separator, CornerObserver* observer = nullptr);

}  // namespace calc
