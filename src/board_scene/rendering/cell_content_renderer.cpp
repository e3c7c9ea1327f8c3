/*
 * Draws one cell's content and animates it, with rootNode_ carrying the position and scale of the
 * whole picture. init comes before the rest, because the tweens, the measures and the panels are
 * reached through renderingApi_. Drags, flights and the destroy animation begin in startFlight,
 * which lifts the node into a higher panel and hides its marks; returnToNormal undoes that on
 * landing. isAtRest_ remembers which of the two states holds, so that overlays made later and
 * hints can respect it. Moves and scales run as separate tweens, so a content can fly and shrink
 * at once.
 */
#include "board_scene/rendering/cell_content_renderer.h"

#include <algorithm>
#include <cmath>

#include "board/game/merge_game_runner.h"
#include "board/rules/merge_rules.h"
#include "board_scene/board_scene_lessons.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/rendering/item_overlays.h"
#include "board_scene/rendering/mixer_item_pop_up.h"
#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"
#include "framework/patterns/provided.h"
#include "platform/base/arithmetic.h"
#include "platform/ui/widget.h"
#include "task_catalog/task_types.h"

REGISTER_COMPONENT(CellContentRenderer);

namespace {

using Action = UTweenAction;

constexpr float SCALE_ON_DRAG = 1.3f;
constexpr float SCALE_ON_DRAG_DURATION = 0.2f;
constexpr float DESTROY_DURATION = 0.15f;
constexpr float APPEAR_DURATION = 0.3f;
/// In board units a second.
constexpr float IDLE_FLYING_SPEED = 800;
constexpr float MIN_FLY_DURATION = 0.4f;
// A divisor for the flight time and not a distance per second: 2 halves the time.
constexpr float DROP_SPEED = 2;
/// In cells.
constexpr float NEW_ITEM_JUMP = 0.3f;
constexpr float JUMP_DURATION = 0.15f;
constexpr float MAX_JUMP_ANGLE = Math::toRadians(60);
/// How long before it lands a new item starts to shine.
constexpr float SHINE_LEAD = 0.4f;
constexpr float SCALE_IN_BUBBLE = 0.9f;

/// Always upwards, and leaning towards the target.
Vec2 jumpDirection(Vec2 toTarget) {
    // The angle is measured from straight up, and abs makes a target below count like one above. A
    // target at (3, 0) gives 90 degrees, clamped to 60, so the jump goes along about (0.87, 0.5).
    // A target at (0, -4) gives 0, which is straight up.
    const float lean = std::atan2(toTarget.x, std::abs(toTarget.y));
    const float angle = std::clamp(lean, -MAX_JUMP_ANGLE, MAX_JUMP_ANGLE);
    return {std::sin(angle), std::cos(angle)};
}

} // namespace

void CellContentRenderer::init(MergeBasicAnimation& renderingApi, const MergeCell& cell,
                               Point point) {
    // Set first, since info(), tween() and setDepth all read it.
    renderingApi_ = &renderingApi;
    content_ = cell.content;
    const MergeItem& item = *content_->item;
    const MergeRules& rules = renderingApi.mergeRules();

    rootNode_->setName("CellContent_" + point.toString());
    rootNode_->setSize({info().cellSize, info().cellSize});
    rootNode_->setPosition(info().pointToPoint(point));
    setDepth(ZDepth::ItemsNormal, point);
    item_->init(item);
    item_->setWidth(info().itemWidth);

    if (MergeRules::isProductionType(item)) {
        energyOverlay_ = instantiateOverlay<EnergyOverlayWidget>("energyOverlay", *contentNode_,
                                                                 EnergyOverlayWidget::SPRITE_SCALE);
    }
    if (MergeRules::isTimeConstraintType(item) || MergeRules::isBubbleContent(*content_)) {
        timer_ = instantiateOverlay<TimeConstraintWidget>("timeConstraint", *rootNode_,
                                                          TimeConstraintWidget::SIZE_SCALE);
    }
    if (MergeRules::isLockedChestType(item)) {
        closedChest_ = instantiateOverlay<ClosedChestWidget>("closedChest", *contentNode_,
                                                             ClosedChestWidget::SIZE_SCALE);
    }
    // Content that cannot be moved gets no task mark here.
    if (rules.canMoveContent(cell)) {
        setTaskState(rules.getItemRequirementState(item.serializeId()));
    }
    // A cover and the mixer's extras exclude each other: a blocked mixer gets neither pop-up nor
    // overlay here, so itemPopUp_ stays empty and the pop-up methods do nothing.
    if (content_->blockingLayers != BlockingLayerType::None) {
        addCover();
    } else if (MergeRules::isMixerGenerator(item)) {
        addItemPopUp();
        showMixerOverlay(content_->remainingItems < 1);
    }
}

void CellContentRenderer::sizeOverlay(SceneObject& overlay, float share) const {
    Widget& root = *overlay.asWidget();
    // Rounded to whole units: a share of 0.9 of an item 112 wide gives 100.8, so the overlay is
    // 101 wide and high.
    const auto side = static_cast<float>(Math::roundToInt(share * info().itemWidth));
    root.detachAnchors();
    root.setPosition({});
    root.setSize({side, side});
}

void CellContentRenderer::addCover() {
    if (!MergeRules::isBubbleContent(*content_)) {
        sizeOverlay(*instantiate("blockedWeb", *rootNode_), 1);
        item_->setTint(MergeItemTint::BlockedItem);
        return;
    }
    instantiateOverlay<BubbleWidget>("bubbleOverlay", *rootNode_, 1)
        ->setVideoBubble(content_->blockingLayers == BlockingLayerType::VideoOnlyBubble);
    // Only contentNode_ shrinks. The scale of rootNode_ stays free for the animations, which end
    // at 1, and the timer and the task mark, which hang on rootNode_, keep their size.
    contentNode_->setScale(SCALE_IN_BUBBLE);
    item_->setTint(MergeItemTint::UnderBubble);
}

void CellContentRenderer::addItemPopUp() {
    itemPopUp_ = instantiate<MixerItemPopUp>(
        "board_scene/mixer_item_pop_up", renderingApi_->getPanel(ZDepth::TableWidgetsDepth, {}));
    itemPopUp_->init(renderingApi_->globalTheme());
    itemPopUp_->signalOnInfoClick.AddListener(this, [this](const MergeItem* item) {
        // While a lesson is active the tap is dropped, so the info pop-up cannot open over it.
        if (!Provided<IBoardSceneLessons>::get().isLessonActive()) {
            renderingApi_->gameRunner().animationsLogic().openMergeInfoPopUp(*item);
        }
    });
}

void CellContentRenderer::onDestroyed() {
    // It hangs in another panel, so it does not go with this object's children.
    if (itemPopUp_) {
        itemPopUp_->sceneObject().destroy();
    }
}

UTweenManager& CellContentRenderer::tween() const {
    return renderingApi_->tween();
}

const TableRenderingInfo& CellContentRenderer::info() const {
    return renderingApi_->tableRenderingInfo();
}

void CellContentRenderer::setDepth(ZDepth layer, Point point) {
    // The snapped point is used for the depth alone. The panel is looked up with the point as
    // given.
    rootNode_->setDepth(info().getBaseDepth(layer, info().tableSize.snapPointToTable(point)));
    SceneObject& panel = renderingApi_->getPanel(layer, point);
    if (rootNode_->parent() != &panel) {
        // The new panel may have another origin, so the world position is saved and put back, and
        // the picture does not jump on the screen. The local position may change here, so code
        // that needs it has to read it after this call.
        const Vec2 onScreen = rootNode_->worldPosition();
        rootNode_->attachTo(panel);
        rootNode_->setWorldPosition(onScreen);
    }
}

void CellContentRenderer::returnToNormal(Point point) {
    setDepth(ZDepth::ItemsNormal, point);
    setMarksVisible(true);
    // The flag is cleared as it is read, so one drag reopens the pop-up once at most.
    if (std::exchange(shouldShowPopUpAfterDrag_, false)) {
        showItemPopUp();
    }
}

void CellContentRenderer::setMarksVisible(bool isVisible) {
    // Kept for setTaskState, which may build its mark in the middle of a flight and must then
    // start it hidden.
    isAtRest_ = isVisible;
    if (taskItemOverlay_) {
        taskItemOverlay_->setWidgetVisible(isVisible);
    }
    if (mixerOverlay_) {
        mixerOverlay_->setWidgetVisible(isVisible);
    }
}

void CellContentRenderer::stopMoving() {
    // Limited to the position, so a scale that is running goes on.
    tween().stopAllActionsByField(*rootNode_, Action::Field::Position);
}

void CellContentRenderer::runScale(const Action& action) {
    tween().replaceActions(*rootNode_, Action::Field::Scale, action);
}

// The order is stop, lift, hide: an old move must not go on pulling the node once it hangs in the
// new panel. Whoever calls this for a content that stays on the board has to bring it back through
// returnToNormal.
void CellContentRenderer::startFlight(ZDepth layer, Point point) {
    stopMoving();
    setDepth(layer, point);
    setMarksVisible(false);
}

void CellContentRenderer::startItemDrag() {
    startFlight(ZDepth::DraggingDepth, {});
    runScale(Action::ScaleTo(SCALE_ON_DRAG_DURATION, SCALE_ON_DRAG));
    // The |= keeps an earlier true. A drag that closes the pop-up sets the flag; flyAndAttach then
    // finds it closed and gets false, yet the flag stays true and the pop-up returns on landing.
    // Unlike ||, it also runs hideItemPopUp in every case.
    shouldShowPopUpAfterDrag_ |= hideItemPopUp();
}

void CellContentRenderer::setDragPosition(Vec2 position) {
    // Placed at once without a tween, which works because startItemDrag has already stopped any
    // move.
    rootNode_->setPosition(info().pointToPointFlexible(position));
}

float CellContentRenderer::flightDuration(Vec2 from, TableUICoordinates target, float speed) const {
    const float way = distance(from, info().pointToPoint(target));
    // The minimum applies before the speed divides. At speed 2, a way of 200 units gives 0.25,
    // raised to 0.4, so 0.2 seconds; 640 units give 0.8, so 0.4 seconds. The speed must be above
    // zero.
    return std::max(way / IDLE_FLYING_SPEED, MIN_FLY_DURATION) / speed;
}

// Only builds the action; the caller runs it on rootNode_. The scale back to 1 sits in a callback
// so that it starts when the flight does. Started while building, it would replace the growth that
// showProductionAnimation runs during the jump.
Action CellContentRenderer::flyTo(TableUICoordinates target, EasingCurve curve, float duration) {
    return Action::CallFunc([this] { runScale(Action::ScaleTo(SCALE_ON_DRAG_DURATION, 1)); })
        .then(Action::MoveTo(duration, info().pointToPoint(target)).eased(curve))
        .then(Action::CallFunc([this, target] { returnToNormal(target.toPoint()); }));
}

void CellContentRenderer::flyAndAttach(Point point) {
    rootNode_->setName("CellContent_" + point.toString());
    shouldShowPopUpAfterDrag_ |= hideItemPopUp();
    startFlight(ZDepth::FlyingDepth, point);
    // Measured after startFlight, because the change of panel may change the local position that
    // the distance starts from.
    const float duration = flightDuration(rootNode_->position(), point, DROP_SPEED);
    tween().runAction(*rootNode_, flyTo(point, Easing::EaseInOut, duration));
}

Task<void>
CellContentRenderer::showProductionAnimation(TableUICoordinates target, TableUICoordinates appear,
                                             std::optional<MergeItemAnimationType> animationOnEnd,
                                             EasingCurve curve, float speed) {
    rootNode_->setName("CellContent_" + target.toPoint().toString());
    startFlight(ZDepth::FlyingDepth, target.toPoint());
    // Starts invisible and grows past its normal size during the jump. The flight then brings it
    // down to 1.
    rootNode_->setScale(0);
    runScale(Action::ScaleTo(JUMP_DURATION, SCALE_ON_DRAG));

    const Vec2 jump = jumpDirection(target.vector2 - appear.vector2) * NEW_ITEM_JUMP;
    // The peak lies on the floor where the item appears, even if the target is on another one.
    const Vec2 peak = info().pointToPoint({appear.vector2 + jump, appear.floor});
    const float duration = flightDuration(peak, target, speed);
    if (animationOnEnd) {
        // The wait covers the jump and the flight up to SHINE_LEAD before landing. A flight of 1
        // second gives 0.15 + 0.6 = 0.75, with the landing at 1.15. For a flight shorter than the
        // lead the max gives 0, and the shine starts as the jump ends.
        item_->playAnimation(*animationOnEnd, JUMP_DURATION + std::max(duration - SHINE_LEAD, 0.f));
    }
    return tween().runActionAndWait(
        *rootNode_, Action::MoveTo(JUMP_DURATION, peak).then(flyTo(target, curve, duration)));
}

Task<void> CellContentRenderer::destroyAnimated(TableUICoordinates target, bool overUi) {
    // Cleared, and the result of hideItemPopUp dropped, so that the pop-up of a vanishing content
    // is not reopened.
    shouldShowPopUpAfterDrag_ = false;
    hideItemPopUp();
    startFlight(overUi ? ZDepth::DraggingDepth : ZDepth::PreDestroy, target.toPoint());
    // The move and the shrinking last equally long, so the content reaches the target just as it
    // disappears. The returned task waits for the shrinking and the removal.
    tween().replaceActions(*rootNode_,
                           Action::MoveTo(DESTROY_DURATION, info().pointToPoint(target)));
    return tween().runActionAndWait(
        *rootNode_, Action::ScaleTo(DESTROY_DURATION, 0).then(Action::RemoveFromParent()));
}

void CellContentRenderer::popUp() {
    rootNode_->setScale(0);
    // EaseOutBack overshoots a little before it settles at 1.
    runScale(Action::ScaleTo(APPEAR_DURATION, 1).eased(Easing::EaseOutBack));
}

void CellContentRenderer::showAppearAnimation(Point point) {
    stopMoving();
    returnToNormal(point);
    // The position comes after returnToNormal, because setDepth restores the old place on the
    // screen when it changes the panel.
    rootNode_->setPosition(info().pointToPoint(point));
    popUp();
}

void CellContentRenderer::showAppearAnimationIn(SceneObject& place) {
    rootNode_->attachTo(place);
    rootNode_->setPosition({});
    rootNode_->setRelativeDepth(1);
    // A task mark makes sense only on the board, so one that is already built is switched off.
    setTaskState(ItemRequirementState::NoNeeded);
    popUp();
}

void CellContentRenderer::showHintAnimation() {
    // In flight the scale belongs to the drag or the landing, and a throb would replace it.
    if (isAtRest_) {
        const Action throb =
            Action::ScaleTo(0.3f, 1.35f).then(Action::ScaleTo(0.5f, 1).eased(Easing::EaseInOut));
        // Two throbs of 0.8 seconds each.
        runScale(throb.then(throb));
    }
}

void CellContentRenderer::showGeneratorAnimation() {
    runScale(
        Action::ScaleTo(0.15f, 1.4f).then(Action::ScaleTo(1, 1).eased(Easing::EaseElasticOut)));
}

void CellContentRenderer::showSelectedAnimation() {
    rootNode_->setScale(0.8f);
    runScale(Action::ScaleTo(0.8f, 1).eased(Easing::EaseElasticOut));
}

void CellContentRenderer::setIsMergeable(bool isMergeable) {
    playAnimation(isMergeable ? MergeItemAnimationType::ShowCanMerge
                              : MergeItemAnimationType::HideCanMerge);
}

void CellContentRenderer::playIdleAnimation(IdleAnimationsType type) {
    if (!content_->idleBehaviourInfo || !isActive()) {
        return;
    }
    const IdleBehaviourInfo idle = *content_->idleBehaviourInfo;
    // The frequent round plays the pending highlight alone. In the other rounds the checks are
    // independent, so several animations may start together.
    if (type == IdleAnimationsType::Frequent) {
        if (idle.isPendingItem) {
            playAnimation(MergeItemAnimationType::PendingItemsHighlight);
        }
        return;
    }
    if (idle.canProduce) {
        energyOverlay_->startProduceAnimation();
        playAnimation(MergeItemAnimationType::CanProduce);
    }
    if (idle.needsEnergy) {
        energyOverlay_->startEnergyAnimation();
    }
    if (idle.isMaxLevelConsumable) {
        playAnimation(MergeItemAnimationType::CanConsume);
    }
}

void CellContentRenderer::stopEnergyAnimations() {
    if (energyOverlay_) {
        energyOverlay_->stopAnimations();
    }
}

void CellContentRenderer::updateTimeConstraint() {
    if (timer_) {
        std::optional<TimeConstraintInfo> constraint = content_->timeConstraintInfo;
        // A bubble's time is not read from timeConstraintInfo: it runs from its last respawn for
        // bubbleTimeout.
        if (MergeRules::isBubbleContent(*content_)) {
            const BackendTime appeared = content_->lastItemRespawn;
            constraint = {appeared, appeared + MergeRules::bubbleTimeout};
        }
        // Compared before setConstraint overwrites the old state, so the sound marks the moment
        // when a wait ends. A bubble always has a constraint here and stays silent.
        if (timer_->hasConstraint() && !constraint) {
            SoundManager::playEffect(BasicAnimationAssets::soundCreatorReady);
        }
        timer_->setConstraint(constraint);
    }
    if (const auto& idle = content_->idleBehaviourInfo; idle && closedChest_) {
        closedChest_->togglePin(idle->isClosedChest);
        // The lock shows only when none of the three flags is set. A chest that is just being
        // opened shows neither pin nor lock.
        closedChest_->toggleLock(!idle->isBeingOpenedChest && !idle->isOpenedChest &&
                                 !idle->isClosedChest);
    }
}

void CellContentRenderer::setTaskState(ItemRequirementState state) {
    const bool isNeeded = state != ItemRequirementState::NoNeeded;
    // Built when first needed and afterwards only switched on and off, so content that no task
    // asks for never carries the mark.
    if (isNeeded && !taskItemOverlay_) {
        taskItemOverlay_ = instantiateOverlay<TaskItemOverlayWidget>(
            "taskItemOverlay", *rootNode_, TaskItemOverlayWidget::SIZE_SCALE);
        taskItemOverlay_->setMixerTheme(renderingApi_->globalTheme());
        taskItemOverlay_->sceneObject().setAlpha(0);
        taskItemOverlay_->setWidgetVisible(isAtRest_);
    }
    if (taskItemOverlay_) {
        taskItemOverlay_->sceneObject().setActive(isNeeded);
        taskItemOverlay_->setState(state, MergeRules::isBubbleContent(*content_));
    }
}

void CellContentRenderer::showMixerOverlay(bool isShown) {
    // The first call builds the overlay even when it is to be hidden. init makes that call for an
    // unblocked mixer.
    if (!mixerOverlay_) {
        mixerOverlay_ = instantiateOverlay<MixerItemOverlayWidget>(
            "mixerOverlay", *contentNode_, MixerItemOverlayWidget::SIZE_SCALE);
        mixerOverlay_->setMixerTheme(renderingApi_->globalTheme());
    }
    mixerOverlay_->sceneObject().setActive(isShown);
}

void CellContentRenderer::showItemPopUp() {
    // Does nothing for content without a pop-up or when it is already open.
    if (itemPopUp_ && !itemPopUp_->isVisible()) {
        itemPopUp_->show(content_->requiredItems, rootNode_->worldPosition());
    }
}

bool CellContentRenderer::hideItemPopUp() {
    const bool wasShown = itemPopUp_ && itemPopUp_->isVisible();
    if (wasShown) {
        itemPopUp_->hide();
    }
    return wasShown;
}

void CellContentRenderer::invertPopUpState() {
    // hideItemPopUp returns false when nothing was open, and that is the case in which to open it.
    if (!hideItemPopUp()) {
        showItemPopUp();
    }
}

void CellContentRenderer::refreshItemPopUp() {
    // Opens the pop-up if it was closed; an open one is left as it is, so the refresh below is
    // what brings its items up to date.
    showItemPopUp();
    if (itemPopUp_) {
        itemPopUp_->refresh(content_->requiredItems);
    }
}
