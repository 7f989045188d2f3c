#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pz {

// Lays its object's children out in rows of `columns` cells, left to right and
// top to bottom, the whole block centred on the object. Inactive children keep
// their cell, so a hidden card leaves a gap rather than moving the others.
// With `pageSize` above 0 the children come in pages that share the same
// cells: only the page on show is active (the grid owns its children's
// active flags then). Arranges itself when enabled; call Arrange() after
// adding children later.
class GridLayout : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columns = 1;   // below 1 counts as 1
    int pageSize = 0;  // 0: one page with every child

    void Arrange();
    // Local position of cell `index` among `count` cells.
    Vector3 CellPosition(int index, int count) const;

    int page() const { return page_; }
    int pageCount() const;
    // Shows page `p`, kept within the pages there are.
    void ShowPage(int p);

    void OnEnable() override { Arrange(); }

private:
    int page_ = 0;
};

}  // namespace pz
