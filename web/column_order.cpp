#include "web/column_order.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <tuple>

#include "form/control_table.h"

namespace web {
namespace {

using form::ControlRow;

// Controls whose tops lie this close, in pixels, stand on one line: a field, its caption and the
// caption's sub- or superscript.
constexpr int kLineTolerance = 10;

bool Holds(const ControlRow& box, const ControlRow& row) {
    return &box != &row && row.left >= box.left && row.top >= box.top &&
           row.left + row.width <= box.left + box.width && row.top + row.height <= box.top + box.height;
}

// The raised box around the control, or the control itself when it stands in none.
const ControlRow* UnitOf(std::span<const ControlRow> table, const ControlRow& row) {
    for (const ControlRow& box : table) {
        if (box.kind == form::ControlKind::Bevel && box.shape == form::BevelShape::Box &&
            box.style == form::BevelStyle::Raised && Holds(box, row)) {
            return &box;
        }
    }
    return &row;
}

// Reading order: line by line from the top, each line from the left.
void SortAsRead(std::vector<const ControlRow*>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ControlRow* a, const ControlRow* b) { return a->top < b->top; });
    std::vector<int> lines;
    for (std::size_t k = 0, lineTop = 0; k < rows.size(); ++k) {
        if (k == 0 || rows[k]->top - rows[lineTop]->top > kLineTolerance) {
            lineTop = k;
        }
        lines.push_back(rows[lineTop]->top);
    }
    std::vector<std::size_t> at(rows.size());
    for (std::size_t k = 0; k < at.size(); ++k) {
        at[k] = k;
    }
    std::stable_sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple(lines[a], rows[a]->left) < std::tuple(lines[b], rows[b]->left);
    });
    std::vector<const ControlRow*> sorted;
    for (const std::size_t k : at) {
        sorted.push_back(rows[k]);
    }
    rows = sorted;
}

}  // namespace

std::vector<int> ColumnOrder() {
    const std::span<const ControlRow> table = form::ControlTable();
    std::vector<const ControlRow*> units;
    for (const ControlRow& row : table) {
        if (UnitOf(table, row) == &row) {
            units.push_back(&row);
        }
    }
    SortAsRead(units);
    std::vector<int> order(table.size());
    int next = 0;
    for (const ControlRow* unit : units) {
        std::vector<const ControlRow*> members;
        for (const ControlRow& row : table) {
            if (&row == unit || UnitOf(table, row) == unit) {
                members.push_back(&row);
            }
        }
        SortAsRead(members);
        for (const ControlRow* member : members) {
            order[static_cast<std::size_t>(member - table.data())] = next++;
        }
    }
    return order;
}

}  // namespace web
