#pragma once

#include <string>

// The window's XPM pictures as SVG, so that the web page draws them crisply at any zoom.
namespace web {

// The part of an XPM image from column `left`, `width` pixels across, as an inline SVG element one
// unit per pixel. With `keyTransparent` the colour of the part's bottom-left pixel is left out, as a
// glyph's background is.
std::string XpmToSvg(const char* const* xpm, int left, int width, bool keyTransparent);

}  // namespace web
