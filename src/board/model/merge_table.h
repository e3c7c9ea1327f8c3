#pragma once

#include <vector>

#include "board/model/merge_cell_content.h"
#include "board/model/point.h"

/// One cell of a board.
struct MergeCell {
    Point coordinates;
    Ref<MergeCellContent> content;

    /// The content's item; null for an empty cell.
    const MergeItem* item() const { return content ? content->item : nullptr; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// Where an item stands on a board.
struct MergeItemLocation {
    Point coordinates;
    const MergeItem* item = nullptr;
};

/// One board: its grid, the rewards that wait to be placed on it, and its inventory.
/// Iterating it gives the cells floor by floor, and on a floor column by column.
class MergeTable final : public Object {
public:
    MergeTable() = default;
    explicit MergeTable(Size size);

    MergeContents pendingContent;
    int mergesSinceLastBubble = 0;
    MergeContents inventory;
    int inventoryCapacity = 0;

    Size getSize() const { return size_; }
    int width() const { return size_.width; }
    int height() const { return size_.height; }
    int floors() const { return size_.floors; }
    bool isSameSize(const MergeTable& other) const { return size_ == other.size_; }

    bool isInTable(Point point) const;
    int getCellId(Point point) const { return point.y + (point.x + point.z * width()) * height(); }
    /// Null outside the board. A cell stays where it is until the board is resized or read.
    MergeCell* getCell(Point point);
    const MergeCell* getCell(Point point) const;
    /// The up to eight cells around the point, in the order in which producers fill them.
    std::vector<MergeCell*> getDiagonalNeighbours(Point point);

    MergeCell* begin() { return cells_.data(); }
    MergeCell* end() { return begin() + cellCount(); }
    const MergeCell* begin() const { return cells_.data(); }
    const MergeCell* end() const { return begin() + cellCount(); }

    Ref<MergeTable> clone() const;
    /// Takes the other board's size. The cells keep their place in the list, so they keep their
    /// place on the board only when nothing but the number of floors changes.
    void appendTable(const MergeTable& other);
    /// Shifts the timers of the cells, though not those of pending or stored items.
    void propagateTime(int64_t diff);

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

private:
    int cellCount() const { return width() * height() * floors(); }
    void normalize();

    Size size_;
    /// May be longer than the grid: the surplus of an oversized save is kept, but is not in play.
    std::vector<MergeCell> cells_;
};
