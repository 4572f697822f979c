#pragma once

#include <string>
#include <string_view>

// The window of form/'s table as the web page draws it: HTML and CSS made when the page is built.
namespace web {

// Text for HTML character data and attribute values.
std::string EscapeHtml(std::string_view text);

// The 56 controls, absolutely placed in a box of the window's client size: labels, bevels and the
// button in table order, so that later ones cover earlier ones, then the edit fields in tab order,
// above them all and in the order Tab visits them. The button holds `glyph`, an inline picture.
std::string FormMarkup(std::string_view glyph);

// The classic palette as CSS custom properties of the document (--face, --shadow, …).
std::string PaletteRules();

// A CSS rule per bevel shape and style (`.bevel.box.raised`, …) drawing its lines in the palette's colours.
std::string BevelRules();

// A CSS rule per typeface of the table, each naming the layout's family then its metric-compatible one.
std::string TypefaceRules();

// The table as JSON, for the page's tests to compare the drawn page with.
std::string FormJson();

}  // namespace web
