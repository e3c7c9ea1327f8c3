#pragma once

#include "platform/ui/widget.h"

/// What tables and grids share: they place their active children, in sibling order, every frame.
/// A side that nobody has set follows the content.
class Arrangement : public Widget {
public:
    /// Places the children now.
    void reposition();
    /// Leaves the children alone between calls of `reposition`, so that they can be animated.
    void setManual(bool manual);
    Vec2 gap() const { return gap_; }
    void setGap(Vec2 gap);
    /// The extent of the children as last placed, without the padding.
    Vec2 contentSize() const { return contentSize_; }

    void configure(const Attributes& attributes) override;
    void layOut() override;

protected:
    virtual void arrange() = 0;
    /// Takes the size for that content, and answers where the content then lies.
    Rect makeRoom(Vec2 contentSize);
    Vec2 alignment() const { return pivotFraction(align_); }
    Vec2 naturalSize(Vec2 fixed) override;
    bool layoutReadsChildren() const override { return !manual_ || !hasArranged_; }
    /// A side that follows the content makes the room of its children its own.
    bool roomFollowsChildren() const override {
        return Widget::roomFollowsChildren() || (layoutReadsChildren() && hasNaturalSide());
    }

private:
    Vec2 contentSize_;
    Vec2 gap_;
    Insets padding_;
    Pivot align_ = Pivot::Center;
    bool manual_ = false;
    bool hasArranged_ = false;
};

/// A row or a column in which each child takes as much room as it has, scale included.
class Table : public Arrangement {
public:
    enum class Direction { Row, Column };

    explicit Table(Direction direction = Direction::Row) : direction_(direction) {}

private:
    void arrange() override;
    Vec2 measure() const;
    bool isInLine(SceneObject& child) const;

    Direction direction_;
};

/// Rows of equal cells, filled from the top left, each with a child in its middle.
class Grid : public Arrangement {
public:
    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 size);
    /// 0 puts everything in one row.
    int columns() const { return columns_; }
    void setColumns(int columns);

    void configure(const Attributes& attributes) override;

private:
    void arrange() override;

    Vec2 cellSize_{100, 100};
    int columns_ = 0;
};
