/*
 * Turns touches and button presses into calls to the open board's mechanics. startInteraction
 * makes a DraggableNode for the touched content; the node reports the drag and finishes with a
 * drop, a click or a cancel, which all end in onDragEnd. The board is reached through gameRunner_,
 * which may be empty once the game is gone, hence the checks before use. onlyClickPoints,
 * allowDrag and allowSpecialDrop narrow what touches may do, while calls made through forward do
 * not look at them.
 */
#include "board/game/merge_input_handler.h"

#include "board/game/merge_clouds_logic.h"
#include "board/game/merge_floors_logic.h"
#include "board/game/merge_game_runner.h"
#include "board/tables/merge_table_controller_interface.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"

namespace {

// Sent as the touched point when a touch start has no position. While onlyClickPoints is set, it
// is dropped like any other point that is not listed.
constexpr Point OFF_THE_BOARD{-100, -100, -100};

} // namespace

MergeInputHandler::MergeInputHandler(MergeGameRunner& gameRunner) : gameRunner_(&gameRunner) {}

MergeMechanics& MergeInputHandler::mechanics() const {
    return gameRunner_->mergeMechanics();
}

// Calls a member function of the mechanics, or does nothing when the board is gone. It does not
// ask takesInput, so these actions still work while touches on the board are switched off.
template <class Action, class... Args>
void MergeInputHandler::forward(Action action, Args... args) {
    if (gameRunner_) {
        (mechanics().*action)(args...);
    }
}

// Rounds down to a cell on the floor shown: x 2.7 and y 1.2 on floor 1 give the cell 2, 1, 1.
Point MergeInputHandler::pointAt(Vec2 position) const {
    return Point::floorToInt(position, gameRunner_->floorsLogic().currentFloor());
}

// Without a list every point is valid; with an empty list none is.
bool MergeInputHandler::isValidPoint(Point point) const {
    return !onlyClickPoints || Lists::contains(*onlyClickPoints, point);
}

bool MergeInputHandler::isTouchActive() const {
    return gameRunner_ && gameRunner_->animationsLogic().heldPoint();
}

void MergeInputHandler::triggerTouchStart(std::optional<Vec2> position) {
    if (!takesInput()) {
        return;
    }
    const Point point = position ? pointAt(*position) : OFF_THE_BOARD;
    if (isValidPoint(point)) {
        mechanics().triggerTouchStart(point);
    }
}

Ref<DraggableNode> MergeInputHandler::startInteraction(Vec2 position) {
    if (!takesInput()) {
        return nullptr;
    }
    const Point point = pointAt(position);
    const MergeCell* cell = gameRunner_->table().getCell(point);
    if (!isValidPoint(point) || !cell || !cell->content) {
        return nullptr;
    }
    // The model has content here that the screen does not draw, so there is nothing to drag; the
    // mismatch is logged and the touch ignored.
    if (!gameRunner_->animationsLogic().hasRenderer(*cell->content)) {
        Log::error("Content renderer missing {0}/{1}", point.toString(),
                   cell->item()->serializeId());
        return nullptr;
    }
    // Decided once, when the touch begins. A node is made even for content that cannot move, so
    // that it can still be clicked.
    const bool canMove = allowDrag && gameRunner_->mergeRules().canMoveContent(*cell);
    return makeRef<DraggableNode>(*this, *cell, canMove);
}

void MergeInputHandler::triggerClick(const DraggableNode& node) {
    if (takesInput() && isValidPoint(node.startingPoint())) {
        // The click counts for the cell where the touch began, not for where the finger was
        // lifted.
        mechanics().triggerClick(node.startingPoint());
    }
}

void MergeInputHandler::onDragStart() {
    if (takesInput()) {
        mechanics().onDragStart();
        gameRunner_->animationsLogic().setTutorialArrowVisibility(false);
    }
}

void MergeInputHandler::onDrag(const DraggableNode& node, Vec2 position,
                               SpecialDropPoint specialDropPoint) {
    if (takesInput()) {
        // With special drops switched off, the drag is handled as if it were over no special
        // place.
        mechanics().triggerDrag(node.startingPoint(), pointAt(position),
                                allowSpecialDrop ? specialDropPoint : SpecialDropPoint::None);
    }
}

void MergeInputHandler::triggerDrop(const DraggableNode& node, SpecialDropPoint specialDropPoint,
                                    Vec2 position) {
    const Point from = node.startingPoint();
    if (!takesInput()) {
        // Input was switched off in mid-drag: the item must not be left hanging in the air.
        if (MergeCell* cell = gameRunner_ ? mechanics().getCell(from) : nullptr) {
            mechanics().flyContentBack(*cell);
        }
    } else if (allowSpecialDrop && specialDropPoint != SpecialDropPoint::None) {
        mechanics().triggerDropSpecial(from, specialDropPoint, position);
    } else {
        const Point target = pointAt(position);
        // A target outside onlyClickPoints is replaced by the item's own cell. With 1, 1, 0 and 2,
        // 1, 0 listed, an item dragged from the first to 4, 4, 0 is dropped on 1, 1, 0.
        mechanics().triggerDrop(from, isValidPoint(target) ? target : from);
    }
}

// Does not ask takesInput, so the stairs' marks and the tutorial arrow are restored even if input
// was switched off in mid-drag.
void MergeInputHandler::onDragEnd() {
    if (gameRunner_) {
        gameRunner_->floorsLogic().refreshStairs();
        gameRunner_->animationsLogic().setTutorialArrowVisibility(true);
    }
}

void MergeInputHandler::triggerPendingContentClick() {
    forward(&MergeMechanics::putPendingContentOnTable);
}

void MergeInputHandler::unlockCloud(const TableCloudInfo& cloud) {
    if (gameRunner_) {
        gameRunner_->cloudsLogic().unlockCloud(cloud);
        triggerTouchStart(std::nullopt);
    }
}

void MergeInputHandler::changeFloor(FloorDirection direction) {
    if (gameRunner_ && gameRunner_->animationsLogic().isTrackingTouch()) {
        // Comes before the change, so that the mechanics handle this touch while the old floor is
        // still current.
        triggerTouchStart(std::nullopt);
        gameRunner_->mergeTableController().changeFloor(direction);
    }
}

void MergeInputHandler::onUpdate() {
    if (gameRunner_) {
        gameRunner_->onUpdate();
    }
}

void MergeInputHandler::handleException(const std::exception& exception) {
    if (gameRunner_) {
        gameRunner_->handleException(exception);
    }
}

void MergeInputHandler::speedUpActiveCell(int64_t timeAmount) {
    // The request is ignored while the backend time is not valid.
    if (gameRunner_ && BackendTime::isTimeValid()) {
        mechanics().speedUpCell(mechanics().getSelectedCell(), timeAmount);
    }
}

void MergeInputHandler::openChest() {
    forward(&MergeMechanics::openChest);
}

void MergeInputHandler::unlockChest() {
    forward(&MergeMechanics::unlockChest);
}

void MergeInputHandler::sellItem() {
    forward(&MergeMechanics::sellActiveItem);
}

void MergeInputHandler::undoSoldItem() {
    forward(&MergeMechanics::undoSoldItem);
}

// Null when nothing can be undone, and also when the board is gone.
const MergeItem* MergeInputHandler::getNextUndoItem() const {
    return gameRunner_ && mechanics().undoContent() ? mechanics().undoContent()->item : nullptr;
}

void MergeInputHandler::performBubbleAction(MergeBubbleAction action) {
    forward(&MergeMechanics::performBubbleAction, action);
}

void MergeInputHandler::performRerollAction() {
    forward(&MergeMechanics::rerollMixerItem);
}

void MergeInputHandler::unblockActiveCell() {
    forward(&MergeMechanics::unblockActiveCell);
}

void MergeInputHandler::deleteActiveCell() {
    forward(&MergeMechanics::deleteActiveCell);
}

void MergeInputHandler::refreshActiveCell() {
    forward(&MergeMechanics::updateActiveCellInfo);
}

void MergeInputHandler::openMergeInfoPopUp() {
    forward(&MergeMechanics::openMergeInfoPopUp);
}

DraggableNode::DraggableNode(MergeInputHandler& inputHandler, const MergeCell& cell, bool canMove)
    : inputHandler_(&inputHandler), content_(cell.content), startingPoint_(cell.coordinates),
      canMove_(canMove) {}

// The board may change during a touch. If the starting cell no longer holds the very content that
// the node was made for, the result is null, and the node's calls leave the board's content alone.
MergeGameRunner* DraggableNode::runnerIfHeld() const {
    MergeGameRunner* runner = inputHandler_->gameRunner();
    return runner && runner->table().getCell(startingPoint_)->content == content_ ? runner
                                                                                  : nullptr;
}

void DraggableNode::setDragState(DragState state) {
    // The exchange stores the new state and yields the old one, so only a change into Drag goes
    // on: a second Drag in a row stops here and does not start the drag again.
    if (std::exchange(currentState_, state) == state || state != DragState::Drag) {
        return;
    }
    if (MergeGameRunner* runner = runnerIfHeld()) {
        runner->animationsLogic().startItemDrag(*content_);
        inputHandler_->onDragStart();
    }
}

void DraggableNode::setNewDragPosition(Vec2 position, SpecialDropPoint specialDropPoint) {
    if (MergeGameRunner* runner = runnerIfHeld()) {
        runner->animationsLogic().setDragPosition(*content_, position);
        inputHandler_->onDrag(*this, position, specialDropPoint);
    }
}

void DraggableNode::triggerDragDrop(Vec2 position, SpecialDropPoint specialDropPoint) {
    if (runnerIfHeld()) {
        inputHandler_->triggerDrop(*this, specialDropPoint, position);
    }
    // Outside the check on purpose: the marks and the arrow must be reset even when the content
    // has gone from its cell.
    inputHandler_->onDragEnd();
}

void DraggableNode::triggerClick() {
    if (runnerIfHeld()) {
        inputHandler_->triggerClick(*this);
    }
    inputHandler_->onDragEnd();
}

void DraggableNode::cancel() {
    MergeGameRunner* runner = runnerIfHeld();
    // Only a drag has taken the drawing away from its cell. The merge mark is cleared and the item
    // flies home; the model needs no change, as the content never left its cell.
    if (runner && currentState_ == DragState::Drag) {
        runner->animationsLogic().setContentMergeable(*content_, false);
        runner->animationsLogic().showFlyAnimation(*content_, startingPoint_);
    }
    inputHandler_->onDragEnd();
}
