#include "board_scene/rendering/table_rendering_info.h"

#include <gtest/gtest.h>

namespace {

// Cells are whole units; an item is a tenth wider than its cell, a half going to the even side.
TEST(TableRenderingInfoTest, ItemsAreATenthWiderThanTheirCells) {
    const TableRenderingInfo even = TableRenderingInfo::fitting({7, 9, 1}, {700, 900});
    EXPECT_EQ(even.cellSize, 100);
    EXPECT_EQ(even.itemWidth, 110);
    EXPECT_EQ(even.contentSize(), (Vec2{700, 900}));

    const TableRenderingInfo half = TableRenderingInfo::fitting({7, 9, 1}, {665, 950});
    EXPECT_EQ(half.cellSize, 95);
    EXPECT_EQ(half.itemWidth, 104);
}

} // namespace
