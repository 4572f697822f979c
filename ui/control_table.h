#pragma once

#include <span>

#include "ui/bevel.h"

// The main window's 56 controls in the order the window creates them, which is also the order in
// which the drawn controls (labels, bevels, the button) paint over one another.
namespace ui {

enum class ControlKind {
    Bevel,
    Label,
    SpeedButton,
    Edit,      // a single-line edit field
    MaskEdit,  // an edit field without a mask: behaves exactly as an Edit
};

enum class Typeface {
    None,                // bevels draw no text
    Window,              // the window font, "MS Sans Serif" 11 px, which the edit fields use
    TimesNewRoman,
    MicrosoftSansSerif,
};

struct ControlRow {
    ControlKind kind;
    const char* name;
    int left, top, width, height;  // client pixels at 96 dpi; labels size themselves to their caption
    const char* text;              // caption or default text, UTF-8
    Typeface typeface;
    int pixelHeight;               // character height of the font
    TBevel::Shape shape = TBevel::Shape::Box;
    TBevel::Style style = TBevel::Style::Lowered;
    int tabOrder = -1;             // edit fields only
    bool readOnly = false;         // result fields: read-only and no tab stop
};

std::span<const ControlRow> ControlTable();

}  // namespace ui
