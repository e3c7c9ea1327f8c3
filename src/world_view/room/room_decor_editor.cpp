/*
 * Turns the steps of a decor choice into changes of one state group on the scenery. setDecorState
 * previews a state and makes it pulse, after which confirmDecorState settles it or
 * undoDecorEditing goes back to stateBefore(). A preview already writes the group's
 * `currentState`, so confirming a choice replays the change rather than making it.
 */
#include "world_view/room/room_decor_editor.h"

#include "core/sound/sound_manager.h"

RoomDecorEditor::RoomDecorEditor(Ref<RoomScenery> scenery, SerGroup& taskGroup,
                                 SerTaskAction action)
    : IEpisodeDecorEditor(taskGroup.currentState), scenery_(std::move(scenery)),
      taskGroup_(&taskGroup), action_(std::move(action)) {}

Ref<Sprite> RoomDecorEditor::getStateSpriteIcon(const std::string& stateId) const {
    return scenery_->getSprite(taskGroup_->getStateIconSprite(stateId));
}

void RoomDecorEditor::setDecorStateImmediate(const std::string& stateId) {
    scenery_->transitToState(*taskGroup_, stateId, {});
}

// If the group is in that state already, as it may be at the start, nothing moves and just the
// pulse begins.
void RoomDecorEditor::setDecorState(const std::string& stateId, bool isInitial) {
    setState(stateId,
             {.style = isInitial ? GroupAnimationStyle::Default
                                 : GroupAnimationStyle::ChooseDecorPreview,
              .animationType = TransitionConfig::getAnimationMode(!action_.disabledAnimation())},
             true);
}

Task<void> RoomDecorEditor::confirmDecorState(std::string stateId) {
    if (action_.isChoice()) {
        // The state is on show already, and grows in once more.
        taskGroup_->currentState = stateId;
        // transitToState would return at once here, because the preview left the group in this
        // very state.
        scenery_->performTransition(
            *taskGroup_, stateId,
            {.type = AnimationType::FullAnimation,
             .animationType = TransitionAnimationType::BothShowHideAnimation,
             .redrawMode = action_.disabledAnimation() ? RedrawMode::Redraw : RedrawMode::Skip});
        scenery_->updateHighlight(*taskGroup_, stateId, false);
    } else {
        scenery_->transitToState(*taskGroup_, stateId, transitionOfAction());
        if (action_.animated()) {
            SoundManager::playEffect(changeStateSound);
        }
    }
    return completedTask();
}

void RoomDecorEditor::undoDecorEditing() {
    TransitionConfig config = transitionOfAction();
    // The old look grows from nothing again, whatever scale its sprites were left with.
    config.redrawMode = RedrawMode::Skip;
    setState(stateBefore(), config, false);
}

TransitionConfig RoomDecorEditor::transitionOfAction() const {
    if (action_.isChoice()) {
        return {.animationType = TransitionConfig::getAnimationMode(!action_.disabledAnimation())};
    }
    if (!action_.changesState()) {
        return {};
    }
    // An animated ChangeState step gets FullAnimation and so may pass through a transition state.
    // Another animated step that changes the state gets Simplified, with sprites still growing and
    // shrinking.
    const bool isFull = action_.animated() && action_.type == TaskActionType::ChangeState;
    return {.type = isFull ? AnimationType::FullAnimation : AnimationType::Simplified,
            .animationType = TransitionConfig::getAnimationMode(action_.animated()),
            .redrawMode = RedrawMode::Redraw};
}

void RoomDecorEditor::setState(const std::string& stateId, TransitionConfig config,
                               bool isHighlighted) {
    // The transition goes first because it may draw the look for the first time. setHighlight
    // marks a group even if it has no sprites yet, and those drawn later would not pulse.
    scenery_->transitToState(*taskGroup_, stateId, config);
    scenery_->updateHighlight(*taskGroup_, stateId, isHighlighted);
}
