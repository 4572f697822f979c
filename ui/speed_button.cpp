#include "ui/speed_button.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kGlyphCaptionSpacing = 4;

// The first image of the glyph, its pixels in the colour of its bottom-left pixel made transparent.
QPixmap FirstImage(const QPixmap& glyph, int glyphCount) {
    const int imageWidth = glyph.width() / glyphCount;
    QImage image = glyph.copy(0, 0, imageWidth, glyph.height()).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb transparentColour = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == transparentColour) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

TSpeedButton::TSpeedButton(const QString& caption, const QFont& font, const QPixmap& glyph, int glyphCount,
                           QWidget* parent)
    : QWidget(parent), caption_(caption), enabledGlyph_(FirstImage(glyph, glyphCount)) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton face;
    face.initFrom(this);
    face.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &face, &painter, this);

    // Glyph and caption side by side, centred together across and each by itself down.
    const int captionWidth = fontMetrics().horizontalAdvance(caption_);
    const int captionHeight = fontMetrics().height();
    const int glyphWidth = enabledGlyph_.width();
    const int left = (width() - (glyphWidth + kGlyphCaptionSpacing + captionWidth)) / 2;
    const int shift = down_ ? 1 : 0;
    painter.drawPixmap(left + shift, (height() - enabledGlyph_.height()) / 2 + shift, enabledGlyph_);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(left + glyphWidth + kGlyphCaptionSpacing + shift, (height() - captionHeight) / 2 + shift,
                           captionWidth, captionHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    tracking_ = true;
    down_ = true;
    update();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    if (!tracking_) {
        return;
    }
    const bool over = rect().contains(event->position().toPoint());
    if (over != down_) {
        down_ = over;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!tracking_ || event->button() != Qt::LeftButton) {
        return;
    }
    const bool released = rect().contains(event->position().toPoint());
    tracking_ = false;
    down_ = false;
    update();
    if (released) {
        emit clicked();
    }
}
