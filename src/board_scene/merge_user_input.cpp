/*
 * Turns pointer events on the input zone into clicks and drags of one board node at a time. Press,
 * move and release all pass through handle, which drops them while tracking is off and catches
 * what they throw. A press asks the input handler for a node and keeps it in touchNode_, moves may
 * turn the click into a drag, and the release ends it as one or the other. init must have supplied
 * the handler before tracking starts.
 */
#include "board_scene/merge_user_input.h"

#include "app/loading/load_game.h"
#include "app/scenes/game_scene.h"
#include "board/game/merge_input_handler.h"
#include "platform/ui/widget.h"

REGISTER_COMPONENT(MergeUserInput);

MergeUserInput::MergeUserInput() = default;
MergeUserInput::~MergeUserInput() = default;

void MergeUserInput::onCreated() {
    const auto listen = [this](Event<const Pointer&>& event, auto step) {
        event.add(this, [this, step](const Pointer& pointer) { handle(step, pointer); });
    };
    listen(inputZone_->pressed, &MergeUserInput::touchStarted);
    listen(inputZone_->dragged, &MergeUserInput::touchMoved);
    listen(inputZone_->released, &MergeUserInput::touchEnded);
}

// The drop zone may be null, in which case no position counts as the inventory.
void MergeUserInput::init(MergeInputHandler& inputHandler, float cellSize,
                          Widget* inventoryDropZone) {
    inputHandler_ = &inputHandler;
    cellSize_ = cellSize;
    inventoryDropZone_ = inventoryDropZone;
}

void MergeUserInput::destroy() {
    isTrackingTouch_ = false;
    touchNode_ = nullptr;
    inputHandler_ = nullptr;
}

void MergeUserInput::startTrackingTouch() {
    // The scene to unblock is the one that was blocked, even if another is active by now. Clearing
    // the field keeps a second start from unblocking it twice.
    if (const Ref<GameScene> blocked = std::exchange(blockedScene_, nullptr).lock()) {
        blocked->unblockInGameRoutes();
    }
    isTrackingTouch_ = true;
}

void MergeUserInput::stopTrackingTouch() {
    // Only the call that really turns tracking off blocks the routes, so repeated stops are
    // matched by a single start.
    if (std::exchange(isTrackingTouch_, false)) {
        cancelTouch();
        blockedScene_ = GameScene::activeScene();
        blockedScene_->blockInGameRoutes();
    }
}

void MergeUserInput::onUpdate() {
    if (inputHandler_) {
        inputHandler_->onUpdate();
    }
}

void MergeUserInput::onPause(bool isPaused) {
    if (isPaused) {
        cancelTouch();
    }
}

void MergeUserInput::onPendingContentClick() {
    if (isTrackingTouch_ && !LoadGame::isTimeInvalid()) {
        inputHandler_->triggerPendingContentClick();
    }
}

// The result is in cells, not in pixels: with cells of 80, a local position of (200, 120) becomes
// (2.5, 1.5).
Vec2 MergeUserInput::getGlobalPointCoordinates(Vec2 world) const {
    return inputZone_->toLocal(world) / cellSize_;
}

SpecialDropPoint MergeUserInput::getSpecialDropPoint(Vec2 world) const {
    return inventoryDropZone_ && inventoryDropZone_->containsWorldPoint(world)
               ? SpecialDropPoint::Inventory
               : SpecialDropPoint::None;
}

void MergeUserInput::handle(void (MergeUserInput::*step)(const Pointer&), const Pointer& pointer) {
    if (!isTrackingTouch_) {
        return;
    }
    try {
        (this->*step)(pointer);
    } catch (const std::exception& fault) {
        // Without this the failed touch would stay in touchNode_, and touchStarted would turn away
        // every later press.
        touchNode_ = nullptr;
        if (inputHandler_) {
            inputHandler_->handleException(fault);
        }
    }
}

void MergeUserInput::touchStarted(const Pointer& pointer) {
    // A second finger is ignored while the first one holds a node.
    if (touchNode_) {
        return;
    }
    touchStartCoordinates_ = getGlobalPointCoordinates(pointer.position);
    inputHandler_->triggerTouchStart(touchStartCoordinates_);
    // The handler may return no node, and then the rest of this touch does nothing.
    touchNode_ = inputHandler_->startInteraction(touchStartCoordinates_);
    if (touchNode_) {
        touchNode_->setDragState(DragState::Click);
    }
}

void MergeUserInput::touchMoved(const Pointer& pointer) {
    // The local Ref keeps the node alive even if one of the calls below clears touchNode_.
    const Ref<DraggableNode> node = touchNode_;
    if (!node || LoadGame::isTimeInvalid()) {
        return;
    }
    const Vec2 point = getGlobalPointCoordinates(pointer.position);
    // The distance is measured from the press, in cells. Once the state is Drag, moving back to
    // the start doesn't undo it here.
    if (node->canMove() && distance(touchStartCoordinates_, point) >= MIN_MOVEMENT_FOR_DRAG) {
        node->setDragState(DragState::Drag);
    }
    if (node->currentState() == DragState::Drag) {
        node->setNewDragPosition(point, getSpecialDropPoint(pointer.position));
    }
}

void MergeUserInput::touchEnded(const Pointer& pointer) {
    if (pointer.cancelled || LoadGame::isTimeInvalid()) {
        cancelTouch();
        return;
    }
    // The release position counts as a last move, so a quick swipe without move events in between
    // can still end as a drag.
    touchMoved(pointer);
    // The field is emptied before the node is told, so whatever the drop or click sets off finds
    // no touch in progress.
    const Ref<DraggableNode> node = std::exchange(touchNode_, nullptr);
    if (node && node->currentState() == DragState::Drag) {
        node->triggerDragDrop(getGlobalPointCoordinates(pointer.position),
                              getSpecialDropPoint(pointer.position));
    } else if (node) {
        node->triggerClick();
    }
}

void MergeUserInput::cancelTouch() {
    if (const Ref<DraggableNode> node = std::exchange(touchNode_, nullptr)) {
        node->cancel();
    }
}
