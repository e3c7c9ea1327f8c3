#include "board_scene/rendering/table_renderer.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

std::vector<QuadWidget::Quad> singleCellAt(float cellWidth) {
    return TableRenderer::createNormalTable(
        {1, 1, 1}, cellWidth, [](Point point) { return point.x == 0 && point.y == 0; });
}

// Each piece keeps its own rounded size wherever it starts: at 90 units a cell, the straight
// frame (14 hundredths) is 13 wide and the corners beside it (43 hundredths) 39.
TEST(TableRendererTest, PiecesKeepTheirRoundedSize) {
    const std::vector<QuadWidget::Quad> quads = singleCellAt(90);
    EXPECT_EQ(std::ranges::count(quads, Rect{{0, 0}, {90, 90}}, &QuadWidget::Quad::box), 1);

    int straightSides = 0;
    for (const QuadWidget::Quad& quad : quads) {
        const Vec2 size = quad.box.max - quad.box.min;
        for (const float side : {size.x, size.y}) {
            EXPECT_TRUE(side == 13 || side == 39 || side == 90) << side;
        }
        straightSides += size.x == 13 || size.y == 13;
    }
    EXPECT_EQ(straightSides, 4);
}

} // namespace
