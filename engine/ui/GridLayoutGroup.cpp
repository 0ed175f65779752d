/*
 * Sizes a grid for the children, then places each one by its index in a block of equal cells.
 * Arrange takes the grid from GridSize, aligns the whole block in the area, and fills it line by
 * line along startAxis.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(GridLayoutGroup);

namespace {
// n cells have only n - 1 gaps, so one gap is added before dividing: length 320, cell 100, gap 10
// gives 330 / 110 = 3. The 0.001 keeps rounding from losing an exact fit.
int Fit(float length, float cell, float gap) {
    const float step = cell + gap;
    return step > 0 ? std::max(1, int(std::floor((length + gap + 0.001f) / step))) : 1;
}
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

glm::ivec2 GridLayoutGroup::GridSize(std::size_t childCount, const UiRect& area) const {
    // Lower bounds of 1 keep the grid at least 1 × 1, so Arrange never divides by zero.
    const int n = std::max(1, int(childCount));
    const int count = std::max(1, constraintCount);
    int columns = 0, rows = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        rows = CeilDiv(n, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = CeilDiv(n, rows);
    } else if (startAxis == GridAxis::Horizontal) {
        columns = Fit(area.Width(), cellSize.x, spacing.x);
        rows = CeilDiv(n, columns);
    } else {
        rows = Fit(area.Height(), cellSize.y, spacing.y);
        columns = CeilDiv(n, rows);
    }
    // A block of fewer children than a full line is only as long as they are.
    if (startAxis == GridAxis::Horizontal)
        columns = std::min(columns, n);
    else
        rows = std::min(rows, n);
    return {columns, rows};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const UiRect& area) {
    if (children.empty()) return;
    const glm::ivec2 grid = GridSize(children.size(), area);
    const glm::vec2 block = glm::vec2(grid) * cellSize + glm::vec2(grid - 1) * spacing;
    const glm::vec2 start = area.min + (area.Size() - block) * AnchorPoint(childAlignment);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = int(i);
        // With 3 columns, index 4 lands in column 1, row 1.
        const glm::ivec2 cell = startAxis == GridAxis::Horizontal ? glm::ivec2(index % grid.x, index / grid.x)
                                                                  : glm::ivec2(index / grid.y, index % grid.y);
        Place(*children[i], start + glm::vec2(cell) * (cellSize + spacing), cellSize);
    }
}

}  // namespace Engine
