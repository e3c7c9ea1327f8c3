/*
 * Copies a room and builds its scene nodes on demand, a node for a group and a sprite widget for
 * an object. Drawing at once and drawing in steps share one path: prepareNode opens a group, its
 * child groups follow, and finishGroup adds its own sprites and shows it. A group's
 * `groupTransform` tells that it was drawn, and a second request then just makes it visible.
 */
#include "world_view/room/room_scenery.h"

#include "core/loading/loading_task.h"
#include "core/loading/loading_timer.h"
#include "core/tween/tween_manager.h"
#include "platform/base/arithmetic.h"
#include "platform/base/lists.h"
#include "platform/ui/sprite_widget.h"
#include "world/content/episode_room_sprites.h"

// The changes of state are in room_scenery_transitions.cpp.

RoomScenery::RoomScenery(const SerWorld& room, Ref<EpisodeRoomSprites> sprites, SceneObject& root,
                         SceneObject& foregroundRoot, UTweenManager& tween)
    : world_(room.clone()), sprites_(std::move(sprites)), root_(&root),
      foregroundRoot_(&foregroundRoot), tween_(&tween) {}

RoomScenery::~RoomScenery() = default;

Ref<Sprite> RoomScenery::getSprite(std::string_view name) const {
    return sprites_ ? sprites_->getSprite(name) : nullptr;
}

void RoomScenery::applyWorldState(const OrderedMap<std::string, std::string>& states) {
    for (const auto& [groupId, state] : states) {
        // Ids that the room does not know are skipped. The state is written without a transition,
        // which is why this belongs before the drawing.
        if (SerGroup* group = world_->getStateGroup(groupId)) {
            group->currentState = state;
        }
    }
}

void RoomScenery::destroy() {
    root_->destroyChildren();
    foregroundRoot_->destroyChildren();
}

void RoomScenery::drawGroup(SerGroup& group, TransitionConfig config) {
    if (!prepareNode(group, config)) {
        return;
    }
    for (const Ref<SerGroup>& child : group.childGroups) {
        // Children come without animation of their own: if this group is conditional, finishGroup
        // animates all sprites below it together.
        drawGroup(*child);
    }
    finishGroup(group, config);
}

Task<void> RoomScenery::drawInSteps(CallbackPercents percents) {
    return drawGroupInSteps(&world_->root(), std::move(percents));
}

Task<void> RoomScenery::drawGroupInSteps(Ref<SerGroup> group, CallbackPercents percents) {
    if (!prepareNode(*group, {})) {
        co_return;
    }
    const int count = Lists::count(group->childGroups);
    // With four children, child 1 reports from 25 to 50. A child that is not drawn reports
    // nothing, and the next range starts where its own would have ended.
    const auto shareUpTo = [count](int child) { return Math::roundToInt(100.0f / count * child); };
    for (int i = 0; i < count; ++i) {
        co_await drawGroupInSteps(
            group->childGroups[i],
            LoadingTaskList::createModifiedPercent(percents, shareUpTo(i), shareUpTo(i + 1)));
        co_await LoadingTimer::makeAPause();
    }
    finishGroup(*group, {});
    percents(100);
}

bool RoomScenery::prepareNode(SerGroup& group, TransitionConfig config) {
    SerGroup* parent = group.parent;
    // Drawing the parent draws this group too if the parent's state allows it, and the check of
    // `groupTransform` below then finds it done. A parent that is itself ruled out stays without a
    // node, so there is nothing to hang this group on.
    if (parent && !parent->groupTransform) {
        drawGroup(*parent, {.animationType = config.animationType});
        if (!parent->groupTransform) {
            return false;
        }
    }
    if (group.groupTransform) {
        ensureVisible(group, config);
        return false;
    }
    if (parent && !group.isVisibleIn(parent->getCurrentTransitionStateOrCurrentState())) {
        return false;
    }
    group.groupTransform =
        (parent ? parent->groupTransform : root_)
            ->addChild(group.isStateGroup() ? group.statesGroupId
                                            : "group_" + std::to_string(groupCount_++));
    return true;
}

void RoomScenery::finishGroup(SerGroup& group, TransitionConfig config) {
    for (SerObject& object : group.childObjects) {
        drawObject(object);
    }
    // New sprites have their full size, so an animated appearance must flatten them first. With
    // Redraw they would have nothing left to grow.
    config.redrawMode = RedrawMode::Skip;
    ensureVisible(group, config);
}

void RoomScenery::drawObject(SerObject& object) {
    SceneObject& parent = object.placeInFront ? *foregroundRoot_ : *object.parent->groupTransform;
    const auto widget = parent.addChild<SpriteWidget>("sprite_" + std::to_string(objectCount_++));
    widget->setSprite(getSprite(object.spriteName));
    // With both flags set, just the vertical flip is applied.
    widget->setFlipX(object.flipX && !object.flipY);
    widget->setFlipY(object.flipY);
    widget->setPosition(object.position.xy());
    widget->setSize(Vec2(object.width, object.height));
    widget->setDepth(object.depth);
    object.spriteObject = widget;
}
