/*
 * Moves items between floors and shows whether stairs have room. onGameStart copies the stairs
 * from the table controller, and the lookups search that copy, so they find nothing before it.
 * During a drag handleTransitionStatus marks the stairs; on a drop tryTransitionItem clears the
 * marks and moves the content. Both rely on findLanding, so the mark and the drop follow the same
 * rule.
 */
#include "board/game/merge_floors_logic.h"

#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_table_controller_interface.h"
#include "platform/base/lists.h"

MergeFloorsLogic::MergeFloorsLogic(MergeGameRunner& gameRunner) : gameRunner_(&gameRunner) {}

void MergeFloorsLogic::onGameStart() {
    stairsInfos_ = gameRunner_->mergeTableController().stairs();
    for (const TableStairsInfo& stairs : stairsInfos_) {
        gameRunner_->animationsLogic().renderStairs(stairs);
    }
}

int MergeFloorsLogic::currentFloor() const {
    return gameRunner_->mergeTableController().currentFloor().value();
}

// The result points into stairsInfos_, so it must not be kept across a refill of that list; it is
// null if no stairs match.
const TableStairsInfo* MergeFloorsLogic::getFloorStairs(int floor, FloorDirection direction) const {
    return Lists::findIf(stairsInfos_, [&](const TableStairsInfo& stairs) {
        return stairs.position.z == floor && stairs.floorDirection == direction;
    });
}

const TableStairsInfo* MergeFloorsLogic::getThisFloorStairs(FloorDirection direction) const {
    return getFloorStairs(currentFloor(), direction);
}

const TableStairsInfo* MergeFloorsLogic::getStairsInfo(Point point) const {
    return Lists::findIf(stairsInfos_,
                         [&](const TableStairsInfo& stairs) { return stairs.contains(point); });
}

const TableStairsInfo* MergeFloorsLogic::getStairsInfo(const std::string& stairsId) const {
    return Lists::findIf(
        stairsInfos_, [&](const TableStairsInfo& stairs) { return stairs.stairsId() == stairsId; });
}

// Null both when the linked stairs are not in the list and when the mechanics find no free cell.
MergeCell* MergeFloorsLogic::findLanding(const TableStairsInfo& stairs) const {
    const TableStairsInfo* otherEnd = getStairsInfo(stairs.linkedStairsId());
    return otherEnd ? gameRunner_->mergeMechanics().findNearestFreeCell(otherEnd->position)
                    : nullptr;
}

// Needs `from` to hold content. On false the content is still in `from`, and the caller has to
// deal with it.
bool MergeFloorsLogic::tryTransitionItem(MergeCell& from, Point dropPoint) {
    const TableStairsInfo* stairs = getStairsInfo(dropPoint);
    if (!stairs) {
        return false;
    }
    refreshStairs();
    BoardPresentation& view = gameRunner_->animationsLogic();
    MergeCell* landing = findLanding(*stairs);
    if (!landing) {
        view.playBlockedItemSound();
        return false;
    }
    // The model changes first: `from` is emptied and the landing filled before the view removes
    // the drawing at the drop point and makes a new one at the landing.
    landing->content = std::exchange(from.content, nullptr);
    view.destroyContentOverUi(*landing->content, dropPoint);
    view.createOutOfStorageItem(*landing);
    view.playSwapSound();
    return true;
}

void MergeFloorsLogic::handleTransitionStatus(const MergeCell& from, Point point) {
    const TableStairsInfo* stairs = getStairsInfo(point);
    if (!stairs) {
        return;
    }
    const bool hasRoom = findLanding(*stairs) != nullptr;
    BoardPresentation& view = gameRunner_->animationsLogic();
    view.setContentMergeable(*from.content, hasRoom);
    view.updateStairsStatus(*stairs,
                            hasRoom ? TransitionStatus::Allowed : TransitionStatus::Restricted);
}

// Clears the marks on the stairs of all floors, not just the one shown.
void MergeFloorsLogic::refreshStairs() {
    for (const TableStairsInfo& stairs : stairsInfos_) {
        gameRunner_->animationsLogic().updateStairsStatus(stairs, TransitionStatus::None);
    }
}
