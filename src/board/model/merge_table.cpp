/*
 * Keeps a board's cells in one flat list, which getCellId indexes by floor, then column, then row.
 * The sizing constructor, fromJSON and appendTable set the size first and end in normalize, which
 * clamps the size, grows the list to match and stamps the cells of the grid with their
 * coordinates. The lookups build on that: getCell checks a point against the size alone and then
 * indexes the list directly.
 */
#include "board/model/merge_table.h"

#include <algorithm>

#include "board/items/merge_item_extension.h"
#include "core/json/json.h"

JSONObject MergeCell::toJSON() const {
    return {{"content", content}};
}

void MergeCell::fromJSON(const JSONObject& json) {
    content = json.readOptionalKey<MergeCellContent>("content");
    // Content without an item is dropped, so after a read a cell either has both or is empty.
    if (!item()) {
        content = nullptr;
    }
}

MergeTable::MergeTable(Size size) : size_(size) {
    normalize();
}

bool MergeTable::isInTable(Point point) const {
    return point.x >= 0 && point.x < width() && point.y >= 0 && point.y < height() &&
           point.z >= 0 && point.z < floors();
}

MergeCell* MergeTable::getCell(Point point) {
    // The bounds check has to come first, because an id alone does not show that a point is
    // outside. On a 7 by 9 board (0, 9, 0) would give 9 + 0 * 9 = 9, which is the id of (1, 0, 0).
    return isInTable(point) ? &cells_[getCellId(point)] : nullptr;
}

const MergeCell* MergeTable::getCell(Point point) const {
    return isInTable(point) ? &cells_[getCellId(point)] : nullptr;
}

std::vector<MergeCell*> MergeTable::getDiagonalNeighbours(Point point) {
    constexpr Point OFFSETS[] = {{-1, 0}, {-1, 1}, {-1, -1}, {0, 1},
                                 {0, -1}, {1, 0},  {1, 1},   {1, -1}};
    std::vector<MergeCell*> neighbours;
    for (const Point offset : OFFSETS) {
        if (MergeCell* cell = getCell({point.x + offset.x, point.y + offset.y, point.z})) {
            neighbours.push_back(cell);
        }
    }
    return neighbours;
}

Ref<MergeTable> MergeTable::clone() const {
    Ref<MergeTable> copy = makeRef<MergeTable>();
    copy->size_ = size_;
    copy->cells_.reserve(cells_.size());
    for (const MergeCell& cell : cells_) {
        // Surplus cells beyond the grid are copied too, and the coordinates come along, so the
        // copy needs no normalize.
        copy->cells_.push_back({cell.coordinates, cell.content ? cell.content->clone() : nullptr});
    }
    copy->pendingContent = MergeItemExtension::clone(pendingContent);
    copy->mergesSinceLastBubble = mergesSinceLastBubble;
    copy->inventory = MergeItemExtension::clone(inventory);
    copy->inventoryCapacity = inventoryCapacity;
    return copy;
}

void MergeTable::appendTable(const MergeTable& other) {
    size_ = other.size_;
    normalize();
}

void MergeTable::propagateTime(int64_t diff) {
    for (MergeCell& cell : *this) {
        if (cell.content) {
            cell.content->propagateTime(diff);
        }
    }
}

JSONObject MergeTable::toJSON() const {
    return {{"width", size_.width},   {"height", size_.height},
            {"floors", size_.floors}, {"mergesSinceLastBubble", mergesSinceLastBubble},
            {"cells", cells_},        {"pendingContent", pendingContent},
            {"inventory", inventory}, {"inventoryCapacity", inventoryCapacity}};
}

void MergeTable::fromJSON(const JSONObject& json) {
    json.read("width", size_.width)
        .read("height", size_.height)
        .read("floors", size_.floors)
        .read("mergesSinceLastBubble", mergesSinceLastBubble)
        .read("cells", cells_)
        .read("inventoryCapacity", inventoryCapacity);
    pendingContent = MergeCellContent::readFromJson(json.get<JSONArray>("pendingContent"));
    inventory = MergeCellContent::readFromJson(json.get<JSONArray>("inventory"));
    // A saved cell holds only its content, so the coordinates have to be stamped again after each
    // read.
    normalize();
}

void MergeTable::normalize() {
    // No real board comes near this; it keeps a damaged save from asking for endless cells.
    constexpr int MAX_EXTENT = 64;
    size_ = {std::clamp(width(), 0, MAX_EXTENT), std::clamp(height(), 0, MAX_EXTENT),
             std::clamp(floors(), 1, MAX_EXTENT)};
    // The list only grows here, as cutting it would destroy the content of the surplus cells.
    // Growing may move the cells, which ends the life of pointers from getCell.
    cells_.resize(std::max<size_t>(cells_.size(), cellCount()));
    for (int z = 0; z < floors(); ++z) {
        // getPointsInArea covers a single floor, hence the loop over z around it.
        for (const Point point : getPointsInArea({0, 0, z}, size_)) {
            cells_[getCellId(point)].coordinates = point;
        }
    }
}
