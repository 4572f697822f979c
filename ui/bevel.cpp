#include "ui/bevel.h"

#include <QPainter>

TBevel::TBevel(Shape shape, Style style, QWidget* parent) : QWidget(parent), shape_(shape), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*) {
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor topLeft = style_ == Style::Raised ? highlight : shadow;
    const QColor bottomRight = style_ == Style::Raised ? shadow : highlight;
    const int right = width() - 1;
    const int bottom = height() - 1;

    QPainter painter(this);
    if (shape_ == Shape::TopLine) {
        painter.setPen(topLeft);
        painter.drawLine(0, 0, right, 0);
        painter.setPen(bottomRight);
        painter.drawLine(0, 1, right, 1);
        return;
    }
    painter.setPen(topLeft);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(bottomRight);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}
