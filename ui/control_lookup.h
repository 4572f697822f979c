#pragma once

#include <string_view>

class QWidget;

// The control of that name among the window's own controls, compared without regard to the case of
// Latin letters, the first in creation order; nullptr when none matches.
QWidget* FindControl(const QWidget& window, std::string_view name);
