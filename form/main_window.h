#pragma once

// The main window's own settings, in pixels at 96 dpi.
namespace form {

// The title bar's text, which is also the application's title; UTF-8.
inline constexpr const char* kCaption = "ООО НПП \"Велмора\"";

// Screen position of the outer top-left corner: the window opens exactly there.
inline constexpr int kLeft = 200;
inline constexpr int kTop = 108;

inline constexpr int kClientWidth = 505;
inline constexpr int kClientHeight = 321;

// Character height of the window font, "MS Sans Serif", which the edit fields use.
inline constexpr int kWindowFontHeight = 11;

// A colour by its red, green and blue, 0 to 255 each.
struct Rgb {
    int red;
    int green;
    int blue;
};

// The calculate button's caption colour: red.
inline constexpr Rgb kButtonCaptionColour{255, 0, 0};

// The calculate button's glyph holds this many images side by side: enabled, then disabled.
inline constexpr int kGlyphImages = 2;

}  // namespace form
