/*
 * Places children in a row, a column or a grid, and sizes the parent to them where its sides are
 * free. `reposition` lays the children out first, since `arrange` reads their extents; `arrange`
 * then measures the content, has `makeRoom` take the size and say where the content lies, and sets
 * the children's positions. Setters ask for a new layout only when a value really changes.
 */
#include "platform/ui/table.h"

#include "platform/scene/layouts.h"

#include <algorithm>

namespace {

// Gives "column" a type of its own to register, since a Table made without arguments is a row.
class Column : public Table {
public:
    Column() : Table(Direction::Column) {}
};

bool isAnchored(SceneObject& child, Side low, Side high) {
    const Widget* widget = child.asWidget();
    return widget && (widget->anchor(low) || widget->anchor(high));
}

bool isAnchoredX(SceneObject& child) {
    return isAnchored(child, Side::Left, Side::Right);
}

bool isAnchoredY(SceneObject& child) {
    return isAnchored(child, Side::Bottom, Side::Top);
}

// A doomed child may still be among the children, but leaves no gap behind.
bool takesRoom(const SceneObject& child) {
    return child.isActive() && !child.isDoomed();
}

/// The room a child takes, from its own position.
Rect extentOf(SceneObject& child) {
    const Rect box = widgetBounds(child, child).value_or(Rect{});
    // Only the scale is applied, not the rotation: a box from -50 to 50 at scale 0.5 takes -25 to
    // 25.
    return Affine::from({}, 0, child.scale()).apply(box);
}

} // namespace

REGISTER_ELEMENT(Table, "row");
REGISTER_ELEMENT(Column, "column");
REGISTER_ELEMENT(Grid, "grid");

void Arrangement::reposition() {
    const Vec2 sizeBefore = size();
    followAnchors();
    SceneObject::layOut();
    arrange();
    hasArranged_ = true;
    if (size() != sizeBefore) {
        // What is anchored to it, or by its size, catches up within this frame.
        followAnchors();
        SceneObject::layOut();
    }
}

void Arrangement::layOut() {
    // Even a manual arrangement places its children once, in its first layout.
    if (manual_ && hasArranged_) {
        Widget::layOut();
    } else {
        reposition();
    }
}

void Arrangement::setManual(bool manual) {
    if (std::exchange(manual_, manual) != manual) {
        noteLayoutChange();
    }
}

void Arrangement::setGap(Vec2 gap) {
    if (std::exchange(gap_, gap) != gap) {
        noteLayoutChange();
    }
}

void Arrangement::configure(const Attributes& attributes) {
    attributes.read("gap", gap_);
    attributes.read("padding", padding_);
    attributes.read("align", align_);
    attributes.read("manual", manual_);
    Widget::configure(attributes);
}

Vec2 Arrangement::naturalSize(Vec2) {
    return contentSize_ + Vec2{padding_.left + padding_.right, padding_.top + padding_.bottom};
}

Rect Arrangement::makeRoom(Vec2 contentSize) {
    // Must come before `takeSize`, as `naturalSize` reads it.
    contentSize_ = contentSize;
    takeSize();
    // What a set size leaves over; negative where the content is larger, which then overflows by
    // its alignment. With a width of 400, content of 300 and padding of 10 at both sides, 80 is
    // left, and centred content starts 10 + 40 from the left edge.
    const Vec2 slack = size() - naturalSize({});
    const Vec2 min = rect().min + Vec2{padding_.left, padding_.bottom} + slack * alignment();
    return {min, min + contentSize};
}

// Only an anchor along the line takes a child out of it; one anchored across still takes its turn.
bool Table::isInLine(SceneObject& child) const {
    return takesRoom(child) &&
           !(direction_ == Direction::Row ? isAnchoredX(child) : isAnchoredY(child));
}

Vec2 Table::measure() const {
    const bool isRow = direction_ == Direction::Row;
    Vec2 total;
    bool isFirst = true;
    for (const Ref<SceneObject>& child : children()) {
        if (!isInLine(*child)) {
            continue;
        }
        const Vec2 size = extentOf(*child).size();
        // The gap goes before each child but the first in line: widths of 100 and 50 with a gap of
        // 10 make 160.
        const Vec2 lead = std::exchange(isFirst, false) ? Vec2{} : gap();
        // A child that is anchored across the line follows the table, and so cannot widen it.
        if (isRow) {
            total = {total.x + lead.x + size.x,
                     std::max(total.y, isAnchoredY(*child) ? 0 : size.y)};
        } else {
            total = {std::max(total.x, isAnchoredX(*child) ? 0 : size.x),
                     total.y + lead.y + size.y};
        }
    }
    return total;
}

void Table::arrange() {
    const Rect room = makeRoom(measure());
    Vec2 cursor{room.min.x, room.max.y};
    for (const Ref<SceneObject>& child : children()) {
        if (!isInLine(*child)) {
            continue;
        }
        const Rect extent = extentOf(*child);
        // Taking off `extent.min` turns the place of the child's edge into its position, wherever
        // its pivot is. In a room from -30 to 30, a centred extent from 0 to 20 gives -30 + 20 - 0
        // = -10, so that it covers -10 to 10.
        const Vec2 aligned = room.min + (room.size() - extent.size()) * alignment() - extent.min;
        const Vec2 now = child->position();
        if (direction_ == Direction::Row) {
            // An anchored side keeps the position it has, so that the table does not fight the
            // anchor.
            child->setPosition({cursor.x - extent.min.x, isAnchoredY(*child) ? now.y : aligned.y});
            cursor.x += extent.width() + gap().x;
        } else {
            child->setPosition({isAnchoredX(*child) ? now.x : aligned.x, cursor.y - extent.max.y});
            cursor.y -= extent.height() + gap().y;
        }
    }
}

void Grid::setCellSize(Vec2 size) {
    if (std::exchange(cellSize_, size) != size) {
        noteLayoutChange();
    }
}

void Grid::setColumns(int columns) {
    if (std::exchange(columns_, columns) != columns) {
        noteLayoutChange();
    }
}

void Grid::configure(const Attributes& attributes) {
    Arrangement::configure(attributes);
    attributes.read("cell", cellSize_);
    attributes.read("columns", columns_);
}

void Grid::arrange() {
    // Unlike in a table, an anchor on either axis takes a child out of the grid.
    const auto isInCell = [](const Ref<SceneObject>& child) {
        return takesRoom(*child) && !isAnchoredX(*child) && !isAnchoredY(*child);
    };
    const int count = static_cast<int>(std::ranges::count_if(children(), isInCell));
    // With no child the content still shrinks to nothing, and the division by `columns` below is
    // never reached with zero.
    if (count == 0) {
        makeRoom({});
        return;
    }
    const int columns = columns_ > 0 ? std::min(columns_, count) : count;
    // Rounds up: 7 children in 3 columns make 3 rows. The room has one gap less than steps, so 3
    // cells of 100 with gaps of 10 are 320 wide.
    const int rows = (count + columns - 1) / columns;
    const Vec2 step = cellSize_ + gap();
    const Rect room =
        makeRoom(step * Vec2{static_cast<float>(columns), static_cast<float>(rows)} - gap());

    int index = 0;
    for (const Ref<SceneObject>& child : children()) {
        if (!isInCell(child)) {
            continue;
        }
        const int row = index / columns;
        // Only the last row can have empty cells. With 7 children in 3 columns it has 2, and
        // centring moves its one child over by one column.
        const int emptyCells = std::max(0, (row + 1) * columns - count);
        const float column =
            static_cast<float>(index % columns) + static_cast<float>(emptyCells) * alignment().x;
        const Vec2 center{room.min.x + column * step.x + cellSize_.x / 2,
                          room.max.y - static_cast<float>(row) * step.y - cellSize_.y / 2};
        const Widget* widget = child->asWidget();
        // Puts the middle of a widget's scaled rectangle in the cell, whatever its pivot; the
        // child is not resized to fit. Anything else is placed by its own position.
        child->setPosition(widget ? center - widget->rect().center() * widget->scale() : center);
        ++index;
    }
}
