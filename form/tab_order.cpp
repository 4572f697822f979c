/*
 * Collects the edit fields' indices and sorts those, leaving the table in its creation order.
 */
#include "form/tab_order.h"

#include <algorithm>

#include "form/control_table.h"

namespace form {

std::vector<std::size_t> TabOrder() {
    const std::span<const ControlRow> table = ControlTable();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Other controls carry tab number −1 and would sort to the front if let in.
        if (table[i].kind == ControlKind::Edit || table[i].kind == ControlKind::MaskEdit) {
            order.push_back(i);
        }
    }
    // Not std::ranges: the page's standard library has no ranges::stable_sort.
    std::stable_sort(order.begin(), order.end(),
                     [table](std::size_t a, std::size_t b) { return table[a].tabOrder < table[b].tabOrder; });
    return order;
}

}  // namespace form
