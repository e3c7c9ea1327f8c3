#pragma once

#include "board/model/point.h"
#include "platform/base/object.h"
#include "platform/base/weak.h"

class SceneObject;

/// The layers in which things on a board are drawn.
enum class ZDepth {
    ItemsNormal,
    CloudsDepth,
    FlyingDepth,
    DraggingDepth,
    /// A dying item, under the resting ones.
    PreDestroy,
    BelowNormal,
    TableWidgetsDepth,
};

/// The geometry of an open board. Board space has its origin at the board's lower-left corner.
struct TableRenderingInfo {
    /// The largest whole cells with which a board of that size fits into the zone.
    static TableRenderingInfo fitting(Size tableSize, Vec2 zoneSize);

    static constexpr float ITEM_SIZE_MULTIPLIER = 1.1f;

    Size tableSize;
    float cellSize = 0;
    /// The side of an item's picture, a little wider than its cell.
    float itemWidth = 0;
    /// The object whose own space is board space.
    Weak<SceneObject> inputZone;

    Vec2 sizeOf(Size cells) const;
    Vec2 contentSize() const { return sizeOf(tableSize); }

    /// The centre of a cell, in board space.
    Vec2 pointToPoint(TableUICoordinates point) const;
    /// The centre of a block of cells, in board space.
    Vec2 centerOf(Point corner, Size cells) const;
    /// From cells counted from the corner to board space, and back.
    Vec2 pointToPointFlexible(Vec2 cells) const { return cells * cellSize; }
    Vec2 getTouchPoint(Vec2 boardSpace) const { return boardSpace / cellSize; }
    Vec2 tablePointToRealWorldSpace(TableUICoordinates point) const;

    /// Within a layer, lower rows are drawn over higher ones.
    int getBaseDepth(ZDepth layer, Point point) const;
};
