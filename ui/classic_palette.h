#pragma once

#include <QPalette>

#include "form/palette.h"

// The classic three-dimensional desktop look the window was drawn for, in the toolkit's roles.

// The palette `base` with form/'s classic colours in every role the window draws with.
QPalette ClassicPalette(const QPalette& base);

// The colour of a role of form/'s palette as `palette` holds it.
QColor PaletteColour(const QPalette& palette, form::ColourRole role);
