/*
 * Turns the events of a merge game into what the player sees and hears on the board. Requests
 * about an item mostly go through tell, which finds the item's renderer in the table renderer;
 * creating an item makes a renderer, and destroying one releases it and lets it animate away.
 * startGame initialises the animation object through which the board's widgets are reached. Other
 * methods drive the info panel, the pending item, the inventory, stairs, clouds and tutorial
 * arrows. Taps on stairs and clouds travel the other way, to the game's input handler.
 */
#include "board_scene/merge_animations_logic.h"

#include "app/scenes/game_scene.h"
#include "app/widgets/tutorial_arrow.h"
#include "board/game/merge_floors_logic.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_input_handler.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/info/merge_info_panel.h"
#include "board_scene/info/merge_info_pop_up_route.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_user_input.h"
#include "board_scene/rendering/cell_content_renderer.h"
#include "board_scene/rendering/cloud_renderer.h"
#include "board_scene/rendering/stairs_renderer.h"
#include "board_scene/rendering/table_content_renderer.h"
#include "board_scene/scene_buttons.h"
#include "board_scene/tasks/pending_content_widget.h"
#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"

namespace {

using Renderer = CellContentRenderer;

// Given to showProductionAnimation where a newly produced item passes 1.
constexpr float TASK_ITEM_SPEED = 1.7f;
constexpr float ARROW_FADE_DURATION = 0.1f;

} // namespace

MergeAnimationsLogic::MergeAnimationsLogic(MergeGameRunner& gameRunner,
                                           MergeBasicAnimation& animation)
    : gameRunner_(&gameRunner), animation_(&animation) {}

MergeAnimationsLogic::~MergeAnimationsLogic() = default;

TableContentRenderer& MergeAnimationsLogic::tableRenderer() const {
    return animation_->contentRenderer();
}

// Calls a renderer method on the content's renderer and does nothing when it has none, so callers
// need no check of their own. A call through a member pointer ignores default arguments, so each
// argument must be spelled out. The template is defined in this source file, which is enough as
// long as its calls stay here.
template <class Method, class... Args>
void MergeAnimationsLogic::tell(Content content, Method method, Args... args) {
    if (Renderer* renderer = tableRenderer().getContentRenderer(content)) {
        (renderer->*method)(args...);
    }
}

void MergeAnimationsLogic::startGame() {
    // Comes first, since the arrows and the info panel set up below belong to the animation
    // object.
    animation_->init(*gameRunner_);
    hideTutorialArrow();
    animation_->infoPanel().init(&gameRunner_->inputHandler());
    animation_->infoPanel().setDescriptionHowToPlay();
}

void MergeAnimationsLogic::renderInitialTable(const MergeTable& table) {
    tableRenderer().renderInitialTable(table);
}

bool MergeAnimationsLogic::hasRenderer(Content content) const {
    return tableRenderer().getContentRenderer(content) != nullptr;
}

std::optional<Vec2> MergeAnimationsLogic::getWorldPosition(Content content) const {
    const Renderer* renderer = tableRenderer().getContentRenderer(content);
    // No value means that the content has no renderer, which is different from one standing at the
    // origin.
    return renderer ? std::optional(renderer->sceneObject().worldPosition()) : std::nullopt;
}

void MergeAnimationsLogic::showFlyAnimation(Content content, Point target) {
    tell(content, &Renderer::flyAndAttach, target);
}

void MergeAnimationsLogic::destroyContent(Content content, Point at) {
    // Takes the renderer out of the table renderer's hands instead of borrowing it as tell does;
    // without one there is nothing to animate.
    if (const Ref<Renderer> renderer = tableRenderer().releaseContentRenderer(content)) {
        renderer->destroyAnimated(at, false);
    }
}

void MergeAnimationsLogic::destroyContentOverUi(Content content, TableUICoordinates at) {
    if (const Ref<Renderer> renderer = tableRenderer().releaseContentRenderer(content)) {
        // The same ending as destroyContent, but at UI coordinates and with the flag set to true,
        // as flyAndDestroyTaskItems does at the end of its flight.
        renderer->destroyAnimated(at, true);
    }
}

void MergeAnimationsLogic::createMergeResult(const MergeCell& cell) {
    // Created on its final cell and shown appearing in place, unlike a produced item, which
    // travels from a starting point.
    Renderer& renderer = tableRenderer().createCellContentRenderer(cell, cell.coordinates);
    renderer.showAppearAnimation(cell.coordinates);
    renderer.playAnimation(MergeItemAnimationType::JustMerged);
    SoundManager::playEffect(BasicAnimationAssets::soundMerge);
}

void MergeAnimationsLogic::createProducedItem(const MergeCellContent* producer,
                                              const MergeCell& cell, Point start) {
    // The cell must have content. An item whose blocking layer is BlockedVisible gets the unlock
    // animation in place of the one for a fresh product.
    const bool isWebbed = cell.content->blockingLayers == BlockingLayerType::BlockedVisible;
    tableRenderer()
        .createCellContentRenderer(cell, start)
        .showProductionAnimation(cell.coordinates, start,
                                 isWebbed ? MergeItemAnimationType::BlockedUnlock
                                          : MergeItemAnimationType::JustProduced,
                                 Easing::EaseOut, 1);
    // The producer is optional: with null the item still flies in and the sound still plays, but
    // no generator animates.
    if (producer) {
        tell(*producer, &Renderer::showGeneratorAnimation);
    }
    SoundManager::playEffect(BasicAnimationAssets::soundCreateMergeObject);
}

void MergeAnimationsLogic::createOutOfStorageItem(const MergeCell& cell) {
    Renderer& renderer = tableRenderer().createCellContentRenderer(cell, cell.coordinates);
    renderer.showAppearAnimation(cell.coordinates);
    renderer.playAnimation(MergeItemAnimationType::OutOfStorage);
}

void MergeAnimationsLogic::showUnblockCellAnimation(Content content) {
    tell(content, &Renderer::playAnimation, MergeItemAnimationType::BlockedUnlock);
}

void MergeAnimationsLogic::showSelectionAnimation(Content content) {
    tell(content, &Renderer::showSelectedAnimation);
}

void MergeAnimationsLogic::showHint(Content a, Content b) {
    // Each of the two is told on its own, so a missing renderer for one does not keep the other
    // from showing its hint.
    tell(a, &Renderer::showHintAnimation);
    tell(b, &Renderer::showHintAnimation);
}

void MergeAnimationsLogic::playAllIdleAnimations(Content content) {
    tell(content, &Renderer::playIdleAnimation, IdleAnimationsType::Frequent);
    tell(content, &Renderer::playIdleAnimation, IdleAnimationsType::Normal);
}

void MergeAnimationsLogic::updateTimeConstraint(Content content) {
    tell(content, &Renderer::updateTimeConstraint);
}

void MergeAnimationsLogic::onIdleStateChange(Content content) {
    // Acts just when the idle behaviour has gone, to stop the energy animations; a content that
    // still has one is left as it is.
    if (!content.idleBehaviourInfo) {
        tell(content, &Renderer::stopEnergyAnimations);
    }
}

void MergeAnimationsLogic::updateTaskOverlay(const MergeCell& cell) {
    // The cell must hold an item, as both its content and its item are dereferenced unchecked. The
    // state is looked up in the merge rules by the item's serialized id.
    tell(*cell.content, &Renderer::setTaskState,
         gameRunner_->mergeRules().getItemRequirementState(cell.item()->serializeId()));
}

// Finds where on the shown floor a flight should begin. With floor 1 shown, a point on floor 0
// starts at the stairs leading down and one on floor 2 at the stairs leading up. If there are no
// such stairs, (3, 4) on floor 0 becomes (3, 4) on floor 1. A point on the shown floor comes back
// unchanged.
Point MergeAnimationsLogic::calculateStartingPoint(Point point) const {
    const MergeFloorsLogic& floors = gameRunner_->floorsLogic();
    const int shown = floors.currentFloor();
    const TableStairsInfo* stairs =
        point.z == shown ? nullptr
                         : floors.getThisFloorStairs(point.z < shown ? FloorDirection::Down
                                                                     : FloorDirection::Up);
    return stairs ? stairs->position : Point{point.x, point.y, shown};
}

// The content is taken by value: a coroutine keeps its own copy of the Ref, while a reference
// could dangle once the caller moves on.
Task<void> MergeAnimationsLogic::flyAndDestroyTaskItems(Ref<MergeCellContent> content, Point start,
                                                        Vec2 destination) {
    const Ref<Renderer> renderer = tableRenderer().releaseContentRenderer(*content);
    if (!renderer) {
        co_return;
    }
    const Point from = calculateStartingPoint(start);
    // The target keeps the floor of the starting point, so the flight stays on one level.
    const TableUICoordinates to{destination, from.z};
    // A renderer that is not active has to appear at the starting point before it can be seen
    // flying.
    if (!renderer->isActive()) {
        renderer->showAppearAnimation(from);
    }
    // Set before the flight, so that the item does not count as a merge partner on its way out.
    renderer->setIsMergeable(false);
    co_await renderer->showProductionAnimation(to, from, std::nullopt, Easing::Linear,
                                               TASK_ITEM_SPEED);
    // The renderer or the game can go during the flight, so both are checked before the renderer
    // is used again.
    if (renderer.isAlive() && gameRunner_) {
        co_await renderer->destroyAnimated(to, true);
    }
}

bool MergeAnimationsLogic::isTrackingTouch() const {
    return animation_->userInput().isTrackingTouch();
}

std::optional<Point> MergeAnimationsLogic::heldPoint() const {
    const Ref<DraggableNode>& held = animation_->userInput().touchNode();
    // This is the point the held item started from, not where it has been dragged to; no value
    // means that nothing is held.
    return held ? std::optional(held->startingPoint()) : std::nullopt;
}

void MergeAnimationsLogic::startItemDrag(Content content) {
    tell(content, &Renderer::startItemDrag);
}

void MergeAnimationsLogic::setDragPosition(Content content, Vec2 position) {
    tell(content, &Renderer::setDragPosition, position);
}

void MergeAnimationsLogic::setContentMergeable(Content content, bool isMergeable) {
    tell(content, &Renderer::setIsMergeable, isMergeable);
}

void MergeAnimationsLogic::onMoveStart() {
    animation_->onMoveStart();
}

void MergeAnimationsLogic::onMoveEnd() {
    animation_->onMoveEnd();
}

void MergeAnimationsLogic::showMixerOverlay(Content mixer) {
    tell(mixer, &Renderer::showMixerOverlay, true);
}

void MergeAnimationsLogic::hideMixerOverlay(Content mixer) {
    tell(mixer, &Renderer::showMixerOverlay, false);
}

void MergeAnimationsLogic::showItemPopUp(Content mixer) {
    tell(mixer, &Renderer::showItemPopUp);
}

void MergeAnimationsLogic::hideItemPopUp(Content mixer) {
    tell(mixer, &Renderer::hideItemPopUp);
}

void MergeAnimationsLogic::invertPopUpState(Content mixer) {
    tell(mixer, &Renderer::invertPopUpState);
}

void MergeAnimationsLogic::refreshItemPopUp(Content mixer) {
    tell(mixer, &Renderer::refreshItemPopUp);
}

void MergeAnimationsLogic::setCellSelectionPoint(const MergeCell& cell) {
    tableRenderer().showActiveCell(cell.coordinates);
}

void MergeAnimationsLogic::removeCellSelection() {
    tableRenderer().hideActiveCell();
}

// Clears the cell's highlight and replaces the item's description in the info panel, with the undo
// text or with the general how-to-play text.
void MergeAnimationsLogic::hideSelectedCell(bool showUndo) {
    removeCellSelection();
    if (showUndo) {
        animation_->infoPanel().setDescriptionUndo();
    } else {
        animation_->infoPanel().setDescriptionHowToPlay();
    }
}

void MergeAnimationsLogic::setSelectedCellInfo(const MergeItem& item, const MergeItemInfo& info) {
    animation_->infoPanel().setItemDescription(item, info);
}

void MergeAnimationsLogic::updateSelectedCellActions(Ref<MergeCellContent> content,
                                                     const MergeItemInfo& info) {
    const Renderer* renderer = tableRenderer().getContentRenderer(*content);
    // The last argument is true while the item is not at rest, and also when it has no renderer at
    // all.
    animation_->infoPanel().updateAvailableActions(content, info,
                                                   !renderer || !renderer->isAtRest());
}

void MergeAnimationsLogic::openMergeInfoPopUp(const MergeItem& item) {
    // No callback is passed, so nothing on this side waits for the pop-up to close.
    MergeInfoPopUpRoute::startRoute(item, gameRunner_->mergeTableController().eventInfo());
}

void MergeAnimationsLogic::showMessage(const std::string& text) {
    GameScene::activeScene()->showToast(text);
}

void MergeAnimationsLogic::showNextPendingContent(const MergeCell& cell, int count) {
    // An empty cell gives the widget null in place of a renderer, and the count is passed on
    // either way. For a filled cell a renderer is created here, at the cell's own coordinates.
    animation_->pendingContentWidget().setContentRenderer(
        cell.content ? &tableRenderer().createCellContentRenderer(cell, cell.coordinates) : nullptr,
        count);
}

void MergeAnimationsLogic::showOutOfStorageAnimation() {
    animation_->inventoryAnimations().playOutOfStorageShine();
}

void MergeAnimationsLogic::showPutInStorageAnimation() {
    animation_->inventoryAnimations().playPutInStorageShine();
}

void MergeAnimationsLogic::activateInventoryTaskPin(bool isActive) {
    animation_->inventoryAnimations().activateTaskPin(isActive);
}

void MergeAnimationsLogic::renderStairs(const TableStairsInfo& stairs) {
    // The listener is registered for the game runner and captures a copy of the handle, not this
    // object, so a tap does not reach back through the animations logic.
    tableRenderer().createStairsRenderer(stairs).signalOnClick.AddListener(
        gameRunner_.get(),
        [runner = gameRunner_](FloorDirection to) { runner->inputHandler().changeFloor(to); });
}

void MergeAnimationsLogic::updateStairsStatus(const TableStairsInfo& stairs,
                                              TransitionStatus status) {
    if (StairsRenderer* renderer = tableRenderer().getStairsRenderer(stairs)) {
        renderer->setTransitionStatus(status);
    }
}

void MergeAnimationsLogic::renderCloud(const TableCloudInfo& cloud) {
    // Wired like the stairs: the tapped cloud goes to the input handler, which decides about
    // unlocking, and the renderer here stays until destroyCloud.
    tableRenderer().createCloudRenderer(cloud).signalUnlockCloud.AddListener(
        gameRunner_.get(), [runner = gameRunner_](const TableCloudInfo& tapped) {
            runner->inputHandler().unlockCloud(tapped);
        });
}

void MergeAnimationsLogic::markCloudAsCanUnlock(const TableCloudInfo& cloud) {
    if (CloudRenderer* renderer = tableRenderer().getCloudRenderer(cloud)) {
        renderer->showCanUnlockAnimation();
    }
}

void MergeAnimationsLogic::destroyCloud(const TableCloudInfo& cloud) {
    // The cloud's renderer goes before the covered contents are worked out from the table again;
    // in the reverse order that pass would still run with the old cloud in place.
    tableRenderer().destroyCloudRenderer(cloud);
    tableRenderer().hideCoveredContents(gameRunner_->table());
}

void MergeAnimationsLogic::playBlockedItemSound() {
    SoundManager::playEffect(BasicAnimationAssets::soundBlockedMerge);
}

void MergeAnimationsLogic::playSwapSound() {
    SoundManager::playEffect(BasicAnimationAssets::soundSwapBlockedMerge);
}

void MergeAnimationsLogic::hideTutorialArrow() {
    // Forgets the merge being shown, so that asking for the same pair later starts the gesture
    // again instead of returning early.
    tutorialMerge_.reset();
    animation_->tutorialArrow().sceneObject().setActive(false);
    // The pending item has an arrow of its own, apart from the board's, and both must be switched
    // off.
    animation_->pendingContentWidget().tutorialArrow().sceneObject().setActive(false);
}

void MergeAnimationsLogic::showTutorialPendingContent() {
    animation_->pendingContentWidget().tutorialArrow().sceneObject().setActive(true);
}

void MergeAnimationsLogic::setTutorialArrowVisibility(bool isVisible) {
    TutorialArrow& arrow = animation_->tutorialArrow();
    // Fades the arrow's alpha and leaves the object active. Replacing the running alpha action
    // keeps a fade in and a fade out from working against each other when calls follow closely.
    arrow.tween().replaceActions(arrow, UTweenAction::Field::AlphaWidget,
                                 UTweenAction::FadeToWidget(ARROW_FADE_DURATION, isVisible));
}

TutorialArrow& MergeAnimationsLogic::showTutorialArrow(TutorialArrowType type) {
    TutorialArrow& arrow = animation_->tutorialArrow();
    arrow.sceneObject().setActive(true);
    // The old actions are stopped before the fade in is started; the other way round, the new fade
    // would be stopped with them.
    arrow.tween().stopAllActions(arrow);
    setTutorialArrowVisibility(true);
    arrow.setType(type);
    return arrow;
}

void MergeAnimationsLogic::showTutorialMerge(Point from, Point to) {
    // Stores the new pair and compares the old one in a single step. A repeated call with the same
    // pair returns here, so the running gesture is not restarted; another pair, or none stored,
    // goes on to show it.
    if (std::exchange(tutorialMerge_, std::pair(from, to)) == std::pair(from, to)) {
        return;
    }
    const TableRenderingInfo& info = animation_->tableRenderingInfo();
    // The hand needs positions and not cells, so both points are converted through the table's
    // rendering info.
    showTutorialArrow(TutorialArrowType::HandInPlace)
        .pressAndMove(info.pointToPoint(from), info.pointToPoint(to));
    animation_->showHintImmediately();
}

void MergeAnimationsLogic::showTutorialClick(Point point) {
    // The click takes over the same arrow, so the stored merge no longer describes what is shown
    // and must not block a later showTutorialMerge.
    tutorialMerge_.reset();
    showTutorialArrow(TutorialArrowType::Hand)
        .sceneObject()
        .setPosition(animation_->tableRenderingInfo().pointToPoint(point));
}
