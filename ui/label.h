#pragma once

#include <QWidget>

// A caption drawn on the window: opaque in the window colour, one line from its top-left corner,
// sized to its text in its own font.
class TLabel : public QWidget {
    Q_OBJECT

public:
    TLabel(const QString& caption, const QFont& font, QWidget* parent);

    QString Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};
