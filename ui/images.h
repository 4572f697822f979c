#pragma once

#include <QPixmap>

// The pictures the program draws, kept as XPM sources in resources/.
QPixmap MainIcon();      // the application icon, 32 × 32, 16 colours
QPixmap CalcBtnGlyph();  // the calculate button's glyph: two 16 × 16 images side by side
