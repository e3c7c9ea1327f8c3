/*
 * Answers questions about the table without changing it: which cell lies at a point, which is the
 * nearest or first to meet a condition, how many are free. findNearest searches the floor of its
 * target and findCells the current floor; the more specific searches pass them a predicate. A null
 * result means that nothing fits, and a pointer returned leads into the table itself, so callers
 * can change the cell through it.
 */
#include "board/game/merge_mechanics.h"

#include <algorithm>
#include <limits>

#include "platform/base/lists.h"

namespace {

/// Of equally near cells the first in cell order wins.
template <class Predicate>
MergeCell* findNearest(MergeTable& table, TableUICoordinates target, Predicate qualifies) {
    MergeCell* nearest = nullptr;
    // Starting from infinity lets the first qualifying cell win at whatever distance.
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (MergeCell& cell : table) {
        // The floor is tested first, so the predicate sees only cells of the target's floor.
        if (cell.coordinates.z != target.floor || !qualifies(cell)) {
            continue;
        }
        const float away = distance(cell.coordinates.vector2(), target.vector2);
        if (away < nearestDistance) {
            nearest = &cell;
            nearestDistance = away;
        }
    }
    return nearest;
}

} // namespace

MergeCell* MergeMechanics::getCell(Point point) const {
    MergeCell* cell = table_->getCell(point);
    // A cell that the rules ignore is reported as if it did not exist.
    return cell && !rules_->isIgnoredCell(*cell) ? cell : nullptr;
}

bool MergeMechanics::hasSomethingInCell(const MergeCell* cell) const {
    return cell && cell->content && !rules_->isIgnoredCell(*cell);
}

bool MergeMechanics::isEmptyCell(const MergeCell* cell) const {
    return cell && rules_->isEmptyCell(*cell);
}

MergeCell* MergeMechanics::getSelectedCell() const {
    // A selection whose content has gone counts as none, so callers may read the item of a
    // non-null result.
    return selectedCell_ && selectedCell_->content ? selectedCell_ : nullptr;
}

const MergeItem* MergeMechanics::getCurrentItem() const {
    return selectedCell_ ? selectedCell_->item() : nullptr;
}

MergeCell* MergeMechanics::findNearestFreeCell(TableUICoordinates target,
                                               const std::vector<Point>& ignore) const {
    return findNearest(*table_, target, [&](const MergeCell& cell) {
        // The ignore list lets a caller reserve cells that are still empty, as the breakdown
        // booster does with its first target.
        return rules_->isEmptyCell(cell) && !Lists::contains(ignore, cell.coordinates);
    });
}

MergeCell* MergeMechanics::findNearestFilledCell(TableUICoordinates target) const {
    return findNearest(*table_, target,
                       [&](const MergeCell& cell) { return !rules_->isBlockedContent(cell); });
}

// Covers the current floor only, while gameState.freeCells is summed over all floors.
int MergeMechanics::countEmptyCellsOnTable() const {
    const int floor = currentFloor();
    return static_cast<int>(std::ranges::count_if(*table_, [&](const MergeCell& cell) {
        return cell.coordinates.z == floor && rules_->isEmptyCell(cell);
    }));
}

std::vector<MergeCell*>
MergeMechanics::findCells(const Callback<bool(const MergeCell&)>& predicate) const {
    const int floor = currentFloor();
    std::vector<MergeCell*> cells;
    for (MergeCell& cell : *table_) {
        // Content is tested before the predicate runs, so predicates may dereference the cell's
        // item.
        if (cell.coordinates.z == floor && cell.content && predicate(cell)) {
            cells.push_back(&cell);
        }
    }
    return cells;
}

MergeCell* MergeMechanics::findFirstCell(const Callback<bool(const MergeCell&)>& predicate) const {
    // Every match is gathered, so the predicate runs on all filled cells of the floor even if the
    // first one fits.
    const std::vector<MergeCell*> cells = findCells(predicate);
    return cells.empty() ? nullptr : cells.front();
}

MergeCell* MergeMechanics::getActiveGenerator(const MergeItem& item) const {
    return findFirstCell([&](const MergeCell& cell) {
        // Items are compared by address, so the argument must be the same object the cells point
        // to; an equal copy finds nothing.
        return cell.item() == &item &&
               rules_->canProduceFromContent(cell) == MergeProducedByInteraction::Click;
    });
}

MergeCell* MergeMechanics::getActiveMixerGenerator(const MergeItem& item) const {
    return findFirstCell([&](const MergeCell& cell) {
        return cell.item() == &item && MergeRules::isMixerGenerator(item);
    });
}

MergeCell* MergeMechanics::getCellWithRequirementState(ItemRequirementState state) const {
    return findFirstCell([&](const MergeCell& cell) {
        return !rules_->isBlockedContent(cell) &&
               rules_->getItemRequirementState(cell.item()->serializeId()) == state;
    });
}
