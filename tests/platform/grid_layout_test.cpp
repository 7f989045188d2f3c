/*
 * Checks where GridLayout puts cells and which children its pages show. CellPosition is tested by
 * itself as a function of index and count, then through Arrange, which places the children, and
 * ShowPage, which switches them on and off. Positions are relative to the grid's centre, with y
 * pointing up.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/GridLayout.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

TEST(GridLayoutCells, RowsLeftToRightTopToBottomCentred) {
    HeadlessWorld w;
    w.EmptyScene();
    auto* grid = GameObject::Create("Grid")->AddComponent<GridLayout>();
    // With the spacing, cells are 120 apart across and 60 down. For index 6 of 7 in 3 columns that
    // is column 0, row 2 of 3: x = (0 - 1) * 120, y = (1 - 2) * 60.
    grid->cellSize = {100, 50};
    grid->spacing = {20, 10};
    grid->columns = 3;
    struct Case { int index, count; Vector3 at; };
    const Case cases[] = {
        {0, 1, {0, 0, 0}},        // one cell sits in the middle
        {0, 3, {-120, 0, 0}},     // one full row
        {2, 3, {120, 0, 0}},
        {0, 7, {-120, 60, 0}},    // three rows: the block is 2 steps tall
        {3, 7, {-120, 0, 0}},
        {6, 7, {-120, -60, 0}},   // a short last row starts at the left
        {1, 2, {60, 0, 0}},       // fewer cells than columns are centred as they are
    };
    for (const Case& c : cases) EXPECT_EQ(grid->CellPosition(c.index, c.count), c.at) << c.index << "/" << c.count;
    grid->columns = 0;  // counts as one column
    // Two rows in one column, centred: the second lies half a step of 60 below the middle.
    EXPECT_EQ(grid->CellPosition(1, 2), Vector3(0, -30, 0));
}

TEST(GridLayoutCells, ArrangesChildrenAndKeepsHiddenOnesInPlace) {
    HeadlessWorld w;
    w.EmptyScene();
    GameObject* go = GameObject::Create("Grid");
    for (int i = 0; i < 4; ++i) GameObject::Create("Card", go);
    // A hidden child keeps its cell, so the cards after it don't move up.
    go->child(1)->SetActive(false);
    auto* grid = go->AddComponent<GridLayout>();
    grid->cellSize = {100, 100};
    grid->columns = 2;
    grid->Arrange();
    EXPECT_EQ(go->child(0)->localPosition, Vector3(-50, 50, 0));
    EXPECT_EQ(go->child(1)->localPosition, Vector3(50, 50, 0));
    EXPECT_EQ(go->child(3)->localPosition, Vector3(50, -50, 0));
}

TEST(GridLayoutPages, PagesShareTheCellsAndOnlyOneIsShown) {
    HeadlessWorld w;
    w.EmptyScene();
    GameObject* go = GameObject::Create("Grid");
    for (int i = 0; i < 5; ++i) GameObject::Create("Card", go);
    auto* grid = go->AddComponent<GridLayout>();
    grid->cellSize = {100, 100};
    grid->columns = 2;
    grid->pageSize = 2;
    grid->Arrange();
    // Five cards at two a page round up to three pages, the last with a single card.
    EXPECT_EQ(grid->pageCount(), 3);
    // One digit per child in order, 1 for switched on, so a whole page state compares as a string.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < go->childCount(); ++i) s += go->child(i)->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "11000");
    grid->ShowPage(1);
    EXPECT_EQ(shown(), "00110");
    // Cells are counted within the page: card 2 is the first of page 1 and takes the same place as
    // card 0.
    EXPECT_EQ(go->child(2)->localPosition, go->child(0)->localPosition);
    grid->ShowPage(2);
    EXPECT_EQ(shown(), "00001");
    EXPECT_EQ(go->child(4)->localPosition, Vector3(-50, 0, 0));  // a page of two cells' first
    grid->ShowPage(9);  // kept within the pages
    EXPECT_EQ(grid->page(), 2);
    grid->ShowPage(-1);
    EXPECT_EQ(grid->page(), 0);
    EXPECT_EQ(shown(), "11000");
}

}  // namespace
