#pragma once

#include "world/content/ser_task_action.h"
#include "world_view/map/episode_decor_editor.h"

class HeroWorldViewer;
struct HeroTaskGroupBase;

/// The editor of one group of the hero, single or joined.
class HeroDecorEditor : public IEpisodeDecorEditor {
public:
    /// In edit mode a change is confirmed with a gesture, and not under the step's effect.
    HeroDecorEditor(HeroWorldViewer& viewer, const HeroTaskGroupBase& taskGroup,
                    SerTaskAction action, bool editMode);
    ~HeroDecorEditor() override;

    std::string currentState() const override;
    Ref<Sprite> getStateSpriteIcon(const std::string& stateId) const override;
    void setDecorStateImmediate(const std::string& stateId) override { apply(stateId, true); }
    void setDecorState(const std::string& stateId, bool) override { apply(stateId, true); }
    Task<void> confirmDecorState(std::string stateId) override;
    void undoDecorEditing() override { apply(stateBefore(), false); }

private:
    void apply(const std::string& stateId, bool withGesture);

    Ref<HeroWorldViewer> viewer_;
    /// Part of the hero's definition, which the viewer holds.
    const HeroTaskGroupBase& taskGroup_;
    SerTaskAction action_;
    bool editMode_;
};
