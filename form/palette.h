#pragma once

#include <cstddef>
#include <iterator>

#include "form/main_window.h"

// The classic three-dimensional desktop colours the window was drawn in. The Qt window and the page
// draw with these; the Win32 window takes the system's own colours for the same roles.
namespace form {

enum class ColourRole {
    Face,           // the window and button face
    Highlight,      // the lit edge of a raised or sunken border
    Shadow,         // the shaded edge of a border
    DarkShadow,     // the outer shaded edge of a three-dimensional border
    Field,          // the background of an edit field
    Text,           // captions, labels and field text
    Selection,      // selected text's background
    SelectionText,  // selected text
    CaptionFrom,    // the active title bar, at its left end
    CaptionTo,      // the active title bar, at its right end
    CaptionText,    // the active title bar's text
};

struct PaletteEntry {
    ColourRole role;
    Rgb colour;
};

// One row per role, in the roles' order.
inline constexpr PaletteEntry kClassicPalette[] = {
    {ColourRole::Face, {0xD4, 0xD0, 0xC8}},
    {ColourRole::Highlight, {0xFF, 0xFF, 0xFF}},
    {ColourRole::Shadow, {0x80, 0x80, 0x80}},
    {ColourRole::DarkShadow, {0x40, 0x40, 0x40}},
    {ColourRole::Field, {0xFF, 0xFF, 0xFF}},
    {ColourRole::Text, {0x00, 0x00, 0x00}},
    {ColourRole::Selection, {0x0A, 0x24, 0x6A}},
    {ColourRole::SelectionText, {0xFF, 0xFF, 0xFF}},
    {ColourRole::CaptionFrom, {0x0A, 0x24, 0x6A}},
    {ColourRole::CaptionTo, {0xA6, 0xCA, 0xF0}},
    {ColourRole::CaptionText, {0xFF, 0xFF, 0xFF}},
};

constexpr bool RowsInRoleOrder() {
    for (std::size_t i = 0; i < std::size(kClassicPalette); ++i) {
        if (kClassicPalette[i].role != static_cast<ColourRole>(i)) {
            return false;
        }
    }
    return std::size(kClassicPalette) == static_cast<std::size_t>(ColourRole::CaptionText) + 1;
}
static_assert(RowsInRoleOrder(), "the classic palette needs one row per role, in the roles' order");

constexpr Rgb ClassicColour(ColourRole role) {
    return kClassicPalette[static_cast<std::size_t>(role)].colour;
}

}  // namespace form
