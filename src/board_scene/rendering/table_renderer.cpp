#include "board_scene/rendering/table_renderer.h"

#include "platform/base/arithmetic.h"

namespace {

/// A piece of one square of the board, and the slot of the atlas that holds it in the same place.
struct TablePiece {
    /// In hundredths of a square, which are also the atlas's pixels.
    Rect cellRect;
    Vec2 slot;
    /// Keeps the neighbouring slots from bleeding in.
    float inset = 0;
};

namespace TableTextures {

constexpr float TextureSize = 500;
constexpr float Cell = 100;
constexpr float Angle = 43;
constexpr float FAR = Cell - Angle;

constexpr Rect FullCell{{0, 0}, {Cell, Cell}};
constexpr Rect AngleTopLeft{{0, FAR}, {Angle, Cell}};
constexpr Rect AngleTopRight{{FAR, FAR}, {Cell, Cell}};
constexpr Rect AngleBottomRight{{FAR, 0}, {Cell, Angle}};
constexpr Rect AngleBottomLeft{{0, 0}, {Angle, Angle}};
constexpr Vec2 HOLE{2, 2};

constexpr TablePiece ActiveOdd{FullCell, {1, 1}, 1};
constexpr TablePiece ActiveEven{FullCell, {2, 1}, 1};

/// One end of a side of the frame, within a square that lies beside a cell.
struct SideEnd {
    /// Along the side, towards this end.
    Point along;
    Rect corner;
    /// Its slots for when the side goes on in the next square, and for when it ends.
    Vec2 sBorder;
    Vec2 aBorder;
};

/// The frame along one edge of a square. An inner corner is drawn by the side that starts in it.
struct FrameSide {
    /// Towards the cell that it frames.
    Point inwards;
    Rect topBorder;
    SideEnd start;
    SideEnd end;
};

constexpr Point UP{0, 1}, DOWN{0, -1}, LEFT{-1, 0}, RIGHT{1, 0};

// clang-format off
constexpr FrameSide SIDES[] = {
    {UP,    {{Angle, FAR}, {FAR, Cell}}, {LEFT,  AngleTopLeft,     {2, 0}, {1, 0}},
                                         {RIGHT, AngleTopRight,    {2, 0}, {3, 0}}},
    {LEFT,  {{0, Angle}, {Angle, FAR}},  {DOWN,  AngleBottomLeft,  {4, 2}, {4, 1}},
                                         {UP,    AngleTopLeft,     {4, 2}, {4, 3}}},
    {DOWN,  {{Angle, 0}, {FAR, Angle}},  {RIGHT, AngleBottomRight, {2, 4}, {3, 4}},
                                         {LEFT,  AngleBottomLeft,  {2, 4}, {1, 4}}},
    {RIGHT, {{FAR, Angle}, {Cell, FAR}}, {UP,    AngleTopRight,    {0, 2}, {0, 3}},
                                         {DOWN,  AngleBottomRight, {0, 2}, {0, 1}}},
};
// clang-format on

/// An outer corner, and the direction of the cell that it wraps.
struct OuterAngle {
    Point inwards;
    TablePiece piece;
};

constexpr OuterAngle OUTER_ANGLES[] = {
    {{-1, -1}, {AngleBottomLeft, {4, 4}}},
    {{1, -1}, {AngleBottomRight, {0, 4}}},
    {{-1, 1}, {AngleTopLeft, {4, 0}}},
    {{1, 1}, {AngleTopRight, {0, 0}}},
};

} // namespace TableTextures

using namespace TableTextures;

/// The pieces of one square; `hasCell` is asked about offsets from it.
template <class HasCell>
std::vector<TablePiece> framePieces(HasCell hasCell) {
    std::vector<TablePiece> pieces;
    for (const FrameSide& side : SIDES) {
        if (!hasCell(side.inwards)) {
            continue;
        }
        const auto straightEnd = [&](const SideEnd& end) {
            const Point next{side.inwards.x + end.along.x, side.inwards.y + end.along.y};
            return TablePiece{end.corner, hasCell(next) ? end.sBorder : end.aBorder};
        };
        pieces.push_back({side.topBorder, HOLE});
        pieces.push_back(hasCell(side.start.along) ? TablePiece{side.start.corner, HOLE}
                                                   : straightEnd(side.start));
        if (!hasCell(side.end.along)) {
            pieces.push_back(straightEnd(side.end));
        }
    }
    for (const auto& [inwards, piece] : OUTER_ANGLES) {
        if (hasCell(inwards) && !hasCell({inwards.x, 0}) && !hasCell({0, inwards.y})) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

Vec2 rounded(Vec2 point) {
    return Point{Math::roundToInt(point.x), Math::roundToInt(point.y)}.vector2();
}

// The far corner is rounded from the near one, so that a piece keeps its own rounded size
// wherever it starts.
QuadWidget::Quad quadOf(const TablePiece& piece, Point square, float cellWidth) {
    const float scale = cellWidth / Cell;
    const Vec2 min = rounded(square.vector2() * cellWidth + piece.cellRect.min * scale);
    const Vec2 max = rounded(min + (piece.cellRect.max - piece.cellRect.min) * scale);
    const Rect pixels = piece.cellRect.moved(piece.slot * Cell).grown({-piece.inset, -piece.inset});
    return {{min, max}, {pixels.min / TextureSize, pixels.max / TextureSize}};
}

} // namespace

std::vector<QuadWidget::Quad>
TableRenderer::createNormalTable(Size size, float cellWidth,
                                 const Callback<bool(Point)>& shouldRenderCell) {
    std::vector<QuadWidget::Quad> quads;
    for (const Point square : getPointsInArea({-1, -1}, {size.width + 2, size.height + 2})) {
        if (shouldRenderCell(square)) {
            const bool isEven = (square.x + square.y) % 2 == 0;
            quads.push_back(quadOf(isEven ? ActiveOdd : ActiveEven, square, cellWidth));
            continue;
        }
        const auto hasCell = [&](Point offset) {
            return shouldRenderCell({square.x + offset.x, square.y + offset.y});
        };
        for (const TablePiece& piece : framePieces(hasCell)) {
            quads.push_back(quadOf(piece, square, cellWidth));
        }
    }
    return quads;
}
