#include "ui/images.h"

#include "form/pictures/calcbtn_glyph.xpm"
#include "form/pictures/mainicon.xpm"

QIcon MainIcon() {
    // Twice the size repeats every pixel, so a high-density screen shows the pixel art sharp; the
    // window system is sent every size at start-up, so larger ones are left to the installed theme.
    const QPixmap icon(mainicon_xpm);
    QIcon sizes;
    for (const int factor : {1, 2}) {
        sizes.addPixmap(icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return sizes;
}

QPixmap CalcBtnGlyph() {
    return QPixmap(calcbtn_glyph_xpm);
}
