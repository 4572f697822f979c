#pragma once

// The names of the program's resources, as project1.rc gives them.
#define DELTAQ_MAIN_ICON L"MAINICON"
#define DELTAQ_CALC_GLYPH L"CALCBTNGLYPH"
