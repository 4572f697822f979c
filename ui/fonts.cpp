#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "form/typefaces.h"

QFont ControlFont(form::Typeface typeface, int pixelHeight) {
    QFont font;
    // The metric-compatible family keeps the layout where the layout's own is missing. A missing
    // family is left out rather than named: looking it up costs fontconfig a search at every start.
    const form::TypefaceFamilies families = form::FamiliesOf(typeface);
    const QString layout = QString::fromUtf8(families.layout);
    QStringList names;
    if (QFontDatabase::families().contains(layout, Qt::CaseInsensitive)) {
        names << layout;
    }
    names << QString::fromUtf8(families.metricCompatible);
    font.setFamilies(names);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}
