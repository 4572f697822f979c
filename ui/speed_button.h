#pragma once

#include <QPixmap>
#include <QWidget>

// A button drawn on the window that never takes the keyboard focus and has no shortcut.
// A press draws it sunken and tracks the mouse; the release runs `clicked` only over the button.
// The second press of a double click is a press of its own (QWidget's default for a double click).
class TSpeedButton : public QWidget {
    Q_OBJECT

public:
    // `glyph` holds `glyphCount` images side by side; the first is drawn left of the caption.
    TSpeedButton(const QString& caption, const QFont& font, const QPixmap& glyph, int glyphCount, QWidget* parent);

    bool IsDown() const { return down_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QPixmap enabledGlyph_;
    bool tracking_ = false;  // the left button went down on the button and is still held
    bool down_ = false;      // drawn pressed: tracking with the pointer over the button
};
