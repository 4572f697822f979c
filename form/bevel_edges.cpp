#include "form/bevel_edges.h"

namespace form {
namespace {

using enum BevelLineAt;
using enum ColourRole;

// A raised bevel is lit from the top left; a lowered one is the same lines with the colours swapped.
constexpr BevelLine kRaisedBox[] = {{TopRow, Highlight}, {LeftColumn, Highlight}, {RightColumn, Shadow}, {BottomRow, Shadow}};
constexpr BevelLine kLoweredBox[] = {{TopRow, Shadow}, {LeftColumn, Shadow}, {RightColumn, Highlight}, {BottomRow, Highlight}};
constexpr BevelLine kRaisedTopLine[] = {{TopRow, Highlight}, {SecondRow, Shadow}};
constexpr BevelLine kLoweredTopLine[] = {{TopRow, Shadow}, {SecondRow, Highlight}};

}  // namespace

std::span<const BevelLine> BevelLines(BevelShape shape, BevelStyle style) {
    const bool raised = style == BevelStyle::Raised;
    if (shape == BevelShape::TopLine) {
        return raised ? std::span<const BevelLine>(kRaisedTopLine) : std::span<const BevelLine>(kLoweredTopLine);
    }
    return raised ? std::span<const BevelLine>(kRaisedBox) : std::span<const BevelLine>(kLoweredBox);
}

}  // namespace form
