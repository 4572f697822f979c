#include "ui/images.h"

#include "ui/resources/calcbtn_glyph.xpm"
#include "ui/resources/mainicon.xpm"

QPixmap MainIcon() {
    return QPixmap(mainicon_xpm);
}

QPixmap CalcBtnGlyph() {
    return QPixmap(calcbtn_glyph_xpm);
}
