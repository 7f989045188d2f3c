/*
 * Places children by index arithmetic. Arrange gives each child a cell from CellPosition and, with
 * paging on, activates only those on page_; ShowPage changes page_ and arranges again.
 */
#include "platform/scene/GridLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace pz {

Vector3 GridLayout::CellPosition(int index, int count) const {
    const int cols = std::max(1, columns);
    // A block with fewer cells than columns is centred on the cells it has. Five cells in 3
    // columns at a step of 100 give left -100 and top 50, so index 4 goes to (0, -50).
    const int usedCols = std::clamp(count, 1, cols);
    const int rows = std::max(1, (count + cols - 1) / cols);
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    const int row = index / cols, col = index % cols;
    // The first cell's middle sits half the block to the left and up.
    const float left = -(usedCols - 1) * stepX * 0.5f;
    const float top = (rows - 1) * stepY * 0.5f;
    return {left + col * stepX, top - row * stepY, 0};
}

int GridLayout::pageCount() const {
    const int count = gameObject().childCount();
    // An empty grid still has one page, which keeps the upper bound of the page clamps at 0
    // instead of -1.
    if (pageSize <= 0 || count == 0) return 1;
    return (count + pageSize - 1) / pageSize;
}

void GridLayout::ShowPage(int p) {
    page_ = std::clamp(p, 0, pageCount() - 1);
    Arrange();
}

void GridLayout::Arrange() {
    const int count = gameObject().childCount();
    const int perPage = pageSize > 0 ? std::min(pageSize, count) : count;
    page_ = std::clamp(page_, 0, pageCount() - 1);
    for (int i = 0; i < count; ++i) {
        GameObject* cell = gameObject().child(i);
        if (pageSize <= 0) {
            cell->localPosition = CellPosition(i, count);
            continue;
        }
        cell->localPosition = CellPosition(i % pageSize, perPage);
        cell->SetActive(i / pageSize == page_);
    }
}

}  // namespace pz
