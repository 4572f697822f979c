#pragma once

#include "form/control_table.h"

namespace form {

// A typeface by the family the layout names, then by a family of the same metrics that free systems
// carry, so that labels sized to their captions keep the layout where the first is missing.
struct TypefaceFamilies {
    const char* layout;
    const char* metricCompatible;
};

constexpr TypefaceFamilies FamiliesOf(Typeface typeface) {
    switch (typeface) {
        case Typeface::TimesNewRoman:
            return {"Times New Roman", "Liberation Serif"};
        case Typeface::MicrosoftSansSerif:
            return {"Microsoft Sans Serif", "Liberation Sans"};
        case Typeface::Window:
        case Typeface::None:
            break;
    }
    return {"MS Sans Serif", "Liberation Sans"};
}

}  // namespace form
