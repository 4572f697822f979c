#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures the program draws, kept as XPM sources in resources/.
QIcon MainIcon();        // the application icon, 32 × 32, 16 colours, with crisp larger sizes
QPixmap CalcBtnGlyph();  // the calculate button's glyph: two 16 × 16 images side by side
