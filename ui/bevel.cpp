#include "ui/bevel.h"

#include <QPainter>

#include "form/bevel_edges.h"
#include "ui/classic_palette.h"

TBevel::TBevel(form::BevelShape shape, form::BevelStyle style, QWidget* parent) : QWidget(parent), shape_(shape), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// One-pixel rectangles rather than pen strokes, so lines cover whole pixels at any density.
void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const form::BevelLine& line : form::BevelLines(shape_, style_)) {
        const form::PixelRect at = form::LineRect(line.at, width(), height());
        painter.fillRect(at.left, at.top, at.width, at.height, PaletteColour(palette(), line.colour));
    }
}
