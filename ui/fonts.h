#pragma once

#include <QFont>

#include "form/control_table.h"

// The font of a control: the typeface the layout was drawn with, or a metric-compatible substitute
// where it is missing, at a character height in pixels, regular weight.
QFont ControlFont(form::Typeface typeface, int pixelHeight);
