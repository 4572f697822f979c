#include "ui/fonts.h"

#include <QStringList>

#include "form/typefaces.h"

QFont ControlFont(form::Typeface typeface, int pixelHeight) {
    QFont font;
    // The metric-compatible family keeps the layout where the layout's own is missing.
    const form::TypefaceFamilies families = form::FamiliesOf(typeface);
    font.setFamilies(QStringList{QString::fromUtf8(families.layout), QString::fromUtf8(families.metricCompatible)});
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}
