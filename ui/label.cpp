#include "ui/label.h"

#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(const QString& caption, const QFont& font, QWidget* parent) : QWidget(parent), caption_(caption) {
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QFontMetrics metrics(font);
    resize(metrics.horizontalAdvance(caption_), metrics.height());
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}
