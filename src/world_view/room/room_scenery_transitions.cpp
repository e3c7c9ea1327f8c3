/*
 * Moves a group to a new state by showing the conditional groups that are visible in it and hiding
 * the rest. transitToState records the state and calls performTransition, which goes there
 * directly or first shows a timed transition state that finishTransitionState ends. Both ways lead
 * to performSimpleTransition, which passes each look to drawGroup or hideGroup, and these animate
 * the sprites. Whoever calls performTransition directly must set `currentState` first, because the
 * delayed finish compares against it.
 */
#include "core/tween/tween_manager.h"
#include "platform/ui/sprite_widget.h"
#include "world_view/room/room_scenery.h"

namespace {

// Two tags keep the tweens apart: stopping a show or hide leaves the pulse running, and the
// reverse.
constexpr int DefaultActionTag = 90600;
constexpr int HighlightActionTag = 90601;

// Full width and no height, so sprites grow and shrink vertically.
constexpr Vec2 FLAT{1, 0};
constexpr float HIDE_SECONDS = 0.5f;
constexpr float GROW_SECONDS = 1.2f;
constexpr float BOUNCE_SECONDS = 0.15f;
constexpr Vec2 BOUNCE_SQUASH{1, 0.85f};
/// Of half the sprite's height.
constexpr float BOUNCE_DIP = 0.065f;
constexpr float HIGHLIGHT_GREY = 200.0f / 255;

/// Visits the drawn objects on and below the group.
template <class Visit>
void forEachObject(SerGroup& group, const Visit& visit) {
    for (const Ref<SerGroup>& child : group.childGroups) {
        forEachObject(*child, visit);
    }
    for (SerObject& object : group.childObjects) {
        if (object.spriteObject) {
            visit(object);
        }
    }
}

/// The conditional groups on and below the group, each before those within it.
std::vector<SerGroup*> conditionalGroups(SerGroup& group) {
    std::vector<SerGroup*> groups;
    if (group.isConditionalGroup()) {
        groups.push_back(&group);
    }
    for (const Ref<SerGroup>& child : group.childGroups) {
        const std::vector<SerGroup*> below = conditionalGroups(*child);
        groups.insert(groups.end(), below.begin(), below.end());
    }
    return groups;
}

} // namespace

void RoomScenery::transitToState(SerGroup& group, const std::string& state,
                                 TransitionConfig config) {
    if (state != group.currentState) {
        group.currentState = state;
        performTransition(group, state, config);
    }
}

void RoomScenery::performTransition(SerGroup& group, const std::string& state,
                                    TransitionConfig config) {
    const std::string interim = SerGroup::createTransitionState(state);
    const float* seconds = group.transitionStates.find(interim);
    // A state without an entry in `transitionStates` is entered directly, even with FullAnimation.
    if (config.type != AnimationType::FullAnimation || !seconds) {
        group.currentTransitionState.reset();
        performSimpleTransition(group, state, config);
        return;
    }
    // Asking again for the same state does not restart the transition look, but does start another
    // delay. The first delay to run out ends the transition, and one that follows finds
    // `currentTransitionState` empty.
    if (group.currentTransitionState != interim) {
        group.currentTransitionState = interim;
        // Looks that do not belong to the transition state vanish at once, while those that do
        // grow in.
        performSimpleTransition(group, interim,
                                {.type = AnimationType::FullAnimation,
                                 .animationType = TransitionAnimationType::ShowAnimationOnly,
                                 .redrawMode = RedrawMode::Redraw});
    }
    tween_->delayTime(*seconds,
                      weakly(this, [this, &group, state] { finishTransitionState(group, state); }));
}

void RoomScenery::finishTransitionState(SerGroup& group, const std::string& state) {
    // The group may have been sent to another state during the delay, and this finish is then out
    // of date.
    if (group.currentState == state && group.currentTransitionState) {
        group.currentTransitionState.reset();
        performSimpleTransition(group, state, {});
    }
}

void RoomScenery::performSimpleTransition(SerGroup& group, const std::string& state,
                                          TransitionConfig config) {
    for (SerGroup* look : conditionalGroups(group)) {
        if (look->isVisibleIn(state)) {
            drawGroup(*look, config);
        } else {
            hideGroup(*look, config);
        }
    }
}

void RoomScenery::ensureVisible(SerGroup& group, TransitionConfig config) {
    group.groupTransform->setActive(true);
    // Other groups are not hidden by a change of state, so their sprites need no switching on.
    if (!group.isConditionalGroup()) {
        return;
    }
    forEachObject(group, [&](SerObject& object) {
        // This also cancels a hide in progress, whose last step would switch the sprite off again.
        // An animated show keeps the scale reached so far, so that with Redraw a half-shrunk
        // sprite grows on from there.
        stopAnimations(object, !config.animatesShowing());
        object.spriteObject->setActive(true);
        if (config.animatesShowing()) {
            showAnimation(object, config);
        }
    });
}

void RoomScenery::hideGroup(SerGroup& group, TransitionConfig config) {
    if (!group.groupTransform) {
        return;
    }
    // Sprite by sprite, since those in the foreground do not hang under the group's node.
    forEachObject(group, [&](SerObject& object) {
        stopAnimations(object, !config.animatesHiding());
        hideAnimation(object, config);
    });
    // When hiding is animated the node stays active, or its sprites would disappear before they
    // had shrunk. Each sprite then switches itself off.
    if (!config.animatesHiding()) {
        group.groupTransform->setActive(false);
    }
    // Clearing the mark lets the pulse start afresh when the look is highlighted again.
    setHighlight(group, false);
}

void RoomScenery::stopAnimations(SerObject& object, bool makeNormal) {
    tween_->stopAllActionsByTag(object.spriteObject, DefaultActionTag);
    // A bounce that is cut short leaves the sprite below its place.
    object.spriteObject->setPosition(object.position.xy());
    if (makeNormal) {
        object.spriteObject->setScale(1);
    }
}

void RoomScenery::showAnimation(SerObject& object, TransitionConfig config) {
    SpriteWidget& sprite = *object.spriteObject;
    const auto run = [&](const UTweenAction& action) {
        tween_->runAction(object.spriteObject, action.tagged(DefaultActionTag));
    };
    const auto settle = [](float seconds) {
        return UTweenAction::ScaleTo(seconds, 1).eased(Easing::EaseOutBack);
    };
    if (config.style == GroupAnimationStyle::ChooseDecorPreview) {
        const Vec2 home = object.position.xy();
        // A sprite 200 units high dips by 0.065 * 200 / 2 = 6.5 units.
        const Vec2 dip{0, BOUNCE_DIP * sprite.height() / 2};
        sprite.setScale(1);
        // Squash and dip run side by side: the scale takes 0.15 s down and 0.3 s back, the move
        // 0.15 s each way.
        run(UTweenAction::ScaleTo(BOUNCE_SECONDS, BOUNCE_SQUASH).then(settle(2 * BOUNCE_SECONDS)));
        run(UTweenAction::MoveTo(BOUNCE_SECONDS, home - dip)
                .then(UTweenAction::MoveTo(BOUNCE_SECONDS, home)));
        return;
    }
    if (config.redrawMode == RedrawMode::Skip) {
        sprite.setScale(FLAT);
    }
    run(settle(GROW_SECONDS));
}

void RoomScenery::hideAnimation(SerObject& object, TransitionConfig config) {
    SpriteWidget* sprite = object.spriteObject.get();
    if (!config.animatesHiding() || config.style == GroupAnimationStyle::ChooseDecorPreview) {
        sprite->setActive(false);
        return;
    }
    tween_->runAction(object.spriteObject,
                      UTweenAction::ScaleTo(HIDE_SECONDS, FLAT)
                          .eased(Easing::EaseIn)
                          .then(UTweenAction::CallFunc([sprite] { sprite->setActive(false); }))
                          .tagged(DefaultActionTag));
}

void RoomScenery::updateHighlight(SerGroup& group, const std::string& state, bool isHighlighted) {
    for (SerGroup* look : conditionalGroups(group)) {
        if (look->isVisibleIn(state)) {
            setHighlight(*look, isHighlighted);
        }
    }
}

void RoomScenery::setHighlight(SerGroup& group, bool isHighlighted) {
    // An unchanged mark ends here, so a running pulse is not thrown back to its start.
    if (std::exchange(group.isHighlighted, isHighlighted) == isHighlighted) {
        return;
    }
    // One beat lasts two seconds: one down to 200/255, about 0.78, and one back to 1.
    const UTweenAction pulse = UTweenAction::ColorToUI2DSprite(1, HIGHLIGHT_GREY)
                                   .then(UTweenAction::ColorToUI2DSprite(1, 1))
                                   .tagged(HighlightActionTag);
    forEachObject(group, [&](SerObject& object) {
        tween_->stopAllActionsByTag(object.spriteObject, HighlightActionTag);
        // A pulse stopped halfway leaves the sprite darkened.
        object.spriteObject->setColor({});
        if (isHighlighted) {
            tween_->runAction(object.spriteObject, UTweenAction::RepeatForever(pulse));
        }
    });
}
