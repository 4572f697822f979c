#pragma once

#include <string>

// What the window's captions call its quantities, for texts outside the window that name them as the
// window does: a caption without the colon, " = " or period that ties it to its field or ends the
// window's sentence, or a heading the window writes on two labels as one line.
namespace form {

std::string TemperatureCaption();         // Label5: "Температура, °C"
std::string GaugePressureCaption();       // Label8: "Давление изб., кПа"
std::string DeltaQCaption();              // Label31: "ΔQ, %"
std::string StoredCompositionCaption();   // Label12 and Label13: "Состав газа, прошитый в ТОМЛ-1"
std::string ChangedCompositionCaption();  // Label21 and Label22: "Состав газа измененный"

}  // namespace form
