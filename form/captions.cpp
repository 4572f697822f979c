#include "form/captions.h"

#include <string_view>

#include "form/control_table.h"

namespace form {
namespace {

// The caption without what ends it in the window: "ΔQ, % = " gives "ΔQ, %", "кПа." gives "кПа".
std::string AsName(std::string_view label) {
    const std::string_view caption = ControlNamed(label).text;
    return std::string(caption.substr(0, caption.find_last_not_of(" :=.") + 1));
}

std::string Heading(std::string_view firstLine, std::string_view secondLine) {
    return AsName(firstLine) + " " + AsName(secondLine);
}

}  // namespace

std::string TemperatureCaption() {
    return AsName("Label5");
}

std::string GaugePressureCaption() {
    return AsName("Label8");
}

std::string DeltaQCaption() {
    return AsName("Label31");
}

std::string StoredCompositionCaption() {
    return Heading("Label12", "Label13");
}

std::string ChangedCompositionCaption() {
    return Heading("Label21", "Label22");
}

}  // namespace form
