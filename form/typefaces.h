#pragma once

#include "form/control_table.h"

namespace form {

// A typeface by the family the layout names, then by a family of the same metrics that free systems
// carry, so that labels sized to their captions keep the layout where the first is missing.
struct TypefaceFamilies {
    const char* layout;
    const char* metricCompatible;
};

// What Wine draws for the layout's family: its own font of that name, or, set as a replacement in
// the prefix the Windows program runs in, the metric-compatible family.
enum class UnderWine {
    Carried,
    Replaced,
};

struct TypefaceRow {
    Typeface typeface;
    TypefaceFamilies families;
    UnderWine underWine;
};

// One row a line: cmake/WineFontReplacements.cmake reads the replaced rows from this text.
inline constexpr TypefaceRow kTypefaceRows[] = {
    {Typeface::Window, {"MS Sans Serif", "Liberation Sans"}, UnderWine::Carried},
    {Typeface::TimesNewRoman, {"Times New Roman", "Liberation Serif"}, UnderWine::Replaced},
    {Typeface::MicrosoftSansSerif, {"Microsoft Sans Serif", "Liberation Sans"}, UnderWine::Replaced},
};

// A control without a typeface of its own (a bevel) has the window's.
constexpr TypefaceFamilies FamiliesOf(Typeface typeface) {
    for (const TypefaceRow& row : kTypefaceRows) {
        if (row.typeface == typeface) {
            return row.families;
        }
    }
    return kTypefaceRows[0].families;
}

}  // namespace form
