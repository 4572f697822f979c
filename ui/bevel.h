#pragma once

#include <QWidget>

#include "form/control_table.h"

// A drawn frame or divider: lines only, the interior is never filled.
class TBevel : public QWidget {
    Q_OBJECT

public:
    TBevel(form::BevelShape shape, form::BevelStyle style, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    form::BevelShape shape_;
    form::BevelStyle style_;
};
