#include "ui/classic_palette.h"

namespace {

struct RolePair {
    QPalette::ColorRole toolkit;
    form::ColourRole classic;
};

// The toolkit's roles the window draws with and the classic colour each takes. The title bar is the
// window system's, so the caption colours have no toolkit role here.
constexpr RolePair kRoles[] = {
    {QPalette::Window, form::ColourRole::Face},
    {QPalette::Button, form::ColourRole::Face},
    {QPalette::Midlight, form::ColourRole::Face},
    {QPalette::Light, form::ColourRole::Highlight},
    {QPalette::Dark, form::ColourRole::Shadow},
    {QPalette::Mid, form::ColourRole::Shadow},
    {QPalette::Shadow, form::ColourRole::DarkShadow},
    {QPalette::Base, form::ColourRole::Field},
    {QPalette::WindowText, form::ColourRole::Text},
    {QPalette::Text, form::ColourRole::Text},
    {QPalette::ButtonText, form::ColourRole::Text},
    {QPalette::Highlight, form::ColourRole::Selection},
    {QPalette::HighlightedText, form::ColourRole::SelectionText},
};

}  // namespace

QPalette ClassicPalette(const QPalette& base) {
    QPalette palette = base;
    for (const RolePair& pair : kRoles) {
        const form::Rgb colour = form::ClassicColour(pair.classic);
        palette.setColor(pair.toolkit, QColor(colour.red, colour.green, colour.blue));
    }
    return palette;
}

// The first toolkit role that takes the colour: Light for the highlight, Dark for the shadow.
QColor PaletteColour(const QPalette& palette, form::ColourRole role) {
    for (const RolePair& pair : kRoles) {
        if (pair.classic == role) {
            return palette.color(pair.toolkit);
        }
    }
    const form::Rgb colour = form::ClassicColour(role);
    return QColor(colour.red, colour.green, colour.blue);
}
