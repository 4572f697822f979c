#include "ui/images.h"

#include "ui/resources/calcbtn_glyph.xpm"
#include "ui/resources/mainicon.xpm"

QIcon MainIcon() {
    // Larger sizes repeat every pixel by a whole factor, so high-density screens show the pixel art sharp.
    const QPixmap icon(mainicon_xpm);
    QIcon sizes;
    for (const int factor : {1, 2, 4, 8}) {
        sizes.addPixmap(icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return sizes;
}

QPixmap CalcBtnGlyph() {
    return QPixmap(calcbtn_glyph_xpm);
}
