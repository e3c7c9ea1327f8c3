/*
 * Links a state group with the scenery that draws it and the step that changes it, so that a state
 * can be previewed, confirmed or undone.
 */
#pragma once

#include "world/content/ser_task_action.h"
#include "world_view/map/episode_decor_editor.h"
#include "world_view/room/room_scenery.h"

/// The editor of one state group of a room. The script's step tells how its changes look.
class RoomDecorEditor : public IEpisodeDecorEditor {
public:
    // The base class receives the group's state as it is now, so build the editor before the first
    // preview.
    RoomDecorEditor(Ref<RoomScenery> scenery, SerGroup& taskGroup, SerTaskAction action);

    std::string currentState() const override { return taskGroup_->currentState; }
    Ref<Sprite> getStateSpriteIcon(const std::string& stateId) const override;
    void setDecorStateImmediate(const std::string& stateId) override;
    void setDecorState(const std::string& stateId, bool isInitial) override;
    Task<void> confirmDecorState(std::string stateId) override;
    void undoDecorEditing() override;

private:
    TransitionConfig transitionOfAction() const;
    void setState(const std::string& stateId, TransitionConfig config, bool isHighlighted);

    Ref<RoomScenery> scenery_;
    // Must come from the scenery's own copy of the room, which is what the scenery draws.
    Ref<SerGroup> taskGroup_;
    SerTaskAction action_;
};
