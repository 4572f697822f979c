#pragma once

#include <vector>

namespace web {

// The order in which the page's one-column layout, on a narrow screen, shows the window's controls:
// group box by group box (the raised bevels around fields), within a box line by line from the top,
// and within a line from the left, so that a caption comes before the field it names. A control in
// no box is a group of its own. Gives each row of form::ControlTable() its place; e.g. Label5,
// "Температура, °C:", comes right before Label6, "от", which comes right before T1Edit.
std::vector<int> ColumnOrder();

}  // namespace web
