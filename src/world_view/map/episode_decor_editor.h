#pragma once

#include "platform/base/task.h"

#include <string>

class Sprite;

/// Changes one decorated group, of the room or of the hero, while a task plays. It saves nothing.
class IEpisodeDecorEditor : public Object {
public:
    /// What the group shows now; empty for a group of the hero that has never been decorated.
    virtual std::string currentState() const = 0;
    /// What it showed when the editor was made.
    const std::string& stateBefore() const { return stateBefore_; }
    /// Empty for a state without an icon.
    virtual Ref<Sprite> getStateSpriteIcon(const std::string& stateId) const = 0;

    virtual void setDecorStateImmediate(const std::string& stateId) = 0;
    /// Previews a state. `isInitial` marks the preview with which the chooser opens.
    virtual void setDecorState(const std::string& stateId, bool isInitial) = 0;
    /// Plays the final change.
    virtual Task<void> confirmDecorState(std::string stateId) = 0;
    virtual void undoDecorEditing() = 0;

    /// The sound of a confirmed change; empty for none.
    std::string changeStateSound;

protected:
    explicit IEpisodeDecorEditor(std::string stateBefore) : stateBefore_(std::move(stateBefore)) {}

private:
    std::string stateBefore_;
};
