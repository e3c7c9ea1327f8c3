/*
 * Previews, confirms and undoes the state of one hero group. The changes pass through apply to the
 * hero's controller, and the current state is read back from there, so the editor holds no copy of
 * it that could go stale. Confirming either applies the state directly or lets an overlay effect
 * bring it in.
 */
#include "world_view/hero/hero_decor_editor.h"

#include "platform/render/sprite.h"
#include "world/content/world_game_content.h"
#include "world/hero/hero_definition.h"
#include "world_view/hero/hero_world_viewer.h"

namespace {

std::string stateOf(const HeroWorldViewer& viewer, const HeroTaskGroupBase& group) {
    return viewer.heroController().heroState().taskGroupStates.valueOr(group.groupId);
}

} // namespace

HeroDecorEditor::HeroDecorEditor(HeroWorldViewer& viewer, const HeroTaskGroupBase& taskGroup,
                                 SerTaskAction action, bool editMode)
    : IEpisodeDecorEditor(stateOf(viewer, taskGroup)), viewer_(&viewer), taskGroup_(taskGroup),
      action_(std::move(action)), editMode_(editMode) {}

HeroDecorEditor::~HeroDecorEditor() = default;

std::string HeroDecorEditor::currentState() const {
    return stateOf(*viewer_, taskGroup_);
}

Ref<Sprite> HeroDecorEditor::getStateSpriteIcon(const std::string& stateId) const {
    const HeroTaskGroupState* state = taskGroup_.getState(stateId);
    return state ? Sprite::find(state->stateIcon) : nullptr;
}

Task<void> HeroDecorEditor::confirmDecorState(std::string stateId) {
    const HeroSkinOverlayZone* zone =
        viewer_->renderingInfo().getSkinOverlayZone(taskGroup_.groupId);
    const HeroOverlayAnimation* effect =
        WorldGameContent::Instance()->heroOverlayAnimations.getOverlayAnimation(
            action_.overlayAnimation());
    // The effect needs a step of the overlay type, a zone for this group and a known animation,
    // outside edit mode. If one of these is lacking, the state is applied at once, with a gesture
    // only in edit mode.
    if (editMode_ || action_.decorChangeStateType() != DecorChangeStateType::OverlayAnimation ||
        !zone || !effect) {
        apply(stateId, editMode_);
        return completedTask();
    }
    // The preview is taken back, so that the effect has something to change.
    undoDecorEditing();
    // stateId is captured by value, since the callback runs after the delay, when this call has
    // long returned.
    return viewer_->playOverlay(zone->bounds, effect->animation, effect->changeStateDelay,
                                {this, [this, stateId] { apply(stateId, false); }});
}

void HeroDecorEditor::apply(const std::string& stateId, bool withGesture) {
    // The task is not awaited, so callers go on while the gesture plays.
    viewer_->heroController().applyState(taskGroup_.groupId, stateId, withGesture);
}
