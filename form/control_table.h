#pragma once

#include <span>
#include <string_view>

// The main window's 56 controls in the order the window creates them, which is also the order in
// which the drawn controls (labels, bevels, the button) paint over one another.
namespace form {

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

enum class BevelShape {
    Box,      // a one-pixel outline along the edges
    TopLine,  // two one-pixel rows across the top
};

enum class BevelStyle {
    Lowered,  // shadow on the left and top, highlight on the right and bottom
    Raised,   // highlight on the left and top, shadow on the right and bottom
};

struct ControlRow {
    ControlKind kind;
    const char* name;
    int left, top, width, height;  // client pixels at 96 dpi; labels size themselves to their caption
    const char* text;              // caption or default text, UTF-8
    Typeface typeface;
    int pixelHeight;               // character height of the font
    bool greekCharset = false;     // the font's character set is Greek, for ρ and Δ
    BevelShape shape = BevelShape::Box;
    BevelStyle style = BevelStyle::Lowered;
    int tabOrder = -1;             // edit fields only
    bool readOnly = false;         // result fields: read-only and no tab stop
    // What a screen reader says: for fields and the button the captions a sighted user reads for
    // them, for a label its caption as read ("" when it is read as part of another label's).
    const char* accessibleName = "";
};

std::span<const ControlRow> ControlTable();

// The row of the control of that exact name; std::invalid_argument when there is none.
const ControlRow& ControlNamed(std::string_view name);

}  // namespace form
