#include "ui/label.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

TLabel::TLabel(const QString& caption, const QFont& font, QWidget* parent) : QWidget(parent), caption_(caption) {
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ascent and descent each rounded up, as the layout's fonts were measured: no descender is cut,
    // at any pixel density.
    const QFontMetricsF metrics(font);
    resize(static_cast<int>(std::ceil(metrics.horizontalAdvance(caption_))),
           static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent())));
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}
