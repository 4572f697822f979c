#include "ui/bevel.h"

#include <QPainter>

TBevel::TBevel(form::BevelShape shape, form::BevelStyle style, QWidget* parent) : QWidget(parent), shape_(shape), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*) {
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor topLeft = style_ == form::BevelStyle::Raised ? highlight : shadow;
    const QColor bottomRight = style_ == form::BevelStyle::Raised ? shadow : highlight;

    // One-pixel rectangles rather than pen strokes, so lines cover whole pixels at any density.
    QPainter painter(this);
    if (shape_ == form::BevelShape::TopLine) {
        painter.fillRect(0, 0, width(), 1, topLeft);
        painter.fillRect(0, 1, width(), 1, bottomRight);
        return;
    }
    painter.fillRect(0, 0, width(), 1, topLeft);
    painter.fillRect(0, 0, 1, height(), topLeft);
    painter.fillRect(width() - 1, 0, 1, height(), bottomRight);
    painter.fillRect(0, height() - 1, width(), 1, bottomRight);
}
