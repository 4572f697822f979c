#pragma once

#include <QWidget>

// A drawn frame or divider: lines only, the interior is never filled.
class TBevel : public QWidget {
    Q_OBJECT

public:
    enum class Shape {
        Box,      // a one-pixel outline along the edges
        TopLine,  // two one-pixel rows across the top
    };
    enum class Style {
        Lowered,  // shadow on the left and top, highlight on the right and bottom
        Raised,   // highlight on the left and top, shadow on the right and bottom
    };

    TBevel(Shape shape, Style style, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
    Style style_;
};
