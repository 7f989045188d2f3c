/*
 * Lays out child objects row by row in a block centred on the parent's origin, using the child's
 * index and the total count.
 */
#include "platform/GridLayout.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace pz {

Vector3 GridLayout::CellPosition(int index, int count) const {
    const int cols = std::max(1, columns);
    const int usedCols = std::clamp(count, 1, cols);
    // Rounds up: 5 cells in 3 columns make 2 rows. With both steps 10, `left` is -10 and `top` is
    // 5, so index 4 (row 1, column 1) lands at (0, -5).
    const int rows = std::max(1, (count + cols - 1) / cols);
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    const int row = index / cols, col = index % cols;
    // The first cell's middle sits half the block to the left and up.
    const float left = -(usedCols - 1) * stepX * 0.5f;
    const float top = (rows - 1) * stepY * 0.5f;
    return {left + col * stepX, top - row * stepY, 0};
}

void GridLayout::Arrange() {
    const int count = gameObject().childCount();
    for (int i = 0; i < count; ++i) {
        GameObject* cell = gameObject().child(i);
        cell->localPosition = CellPosition(i, count);
    }
}

}  // namespace pz
