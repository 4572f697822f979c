#include "ui/fonts.h"

#include <QStringList>

namespace {

// The layout's typefaces first; Liberation Serif and Sans share their metrics, so labels that size
// themselves to their captions keep the layout.
QStringList FamiliesOf(form::Typeface typeface) {
    switch (typeface) {
        case form::Typeface::TimesNewRoman:
            return {"Times New Roman", "Liberation Serif"};
        case form::Typeface::MicrosoftSansSerif:
            return {"Microsoft Sans Serif", "Liberation Sans"};
        case form::Typeface::Window:
        case form::Typeface::None:
            break;
    }
    return {"MS Sans Serif", "Liberation Sans"};
}

}  // namespace

QFont ControlFont(form::Typeface typeface, int pixelHeight) {
    QFont font;
    font.setFamilies(FamiliesOf(typeface));
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}
