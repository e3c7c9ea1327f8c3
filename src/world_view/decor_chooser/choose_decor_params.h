#pragma once

#include "platform/base/callback.h"
#include "world/content/ser_task.h"

class IEpisodeDecorEditor;
class WorldRenderer;
class WorldTaskController;

/// A done task whose group follows a property of the group being chosen, as eyebrows follow hair.
struct DependentGroupInfo {
    Ref<SerTask> task;
    Ref<IEpisodeDecorEditor> decorEditor;
    GroupStateProperty propertyName = GroupStateProperty::Default;
};

/// A task whose look must give way while the chosen group's shows, as a hat gives way to a hood.
struct IncompatibleGroupInfo {
    Ref<SerTask> task;
    Ref<IEpisodeDecorEditor> decorEditor;
    std::string hiddenStateId;
};

/// Saves a variant as the decor of a task. For a first choice that also finishes the task.
using SaveDecorCallback =
    Callback<void(const SerTask& task, int appliedServerId, TaskPricingMode pricingMode)>;

/// A visit to the avatar's decor chooser for a task, as the task's script asks for it; the avatar's
/// route fills in the rest (`ChooseAvatarDecorParams`).
struct AvatarDecorRequest {
    Ref<SerTask> task;
    /// Shows, previews and undoes the task's look on the avatar.
    Ref<IEpisodeDecorEditor> decorEditor;
    Ref<WorldTaskController> worldTaskController;
    Ref<WorldRenderer> worldRenderer;
    SaveDecorCallback saveDecorCallback;
    std::vector<IncompatibleGroupInfo> extraIncompatibleGroupTasks;
    std::vector<DependentGroupInfo> extraDependentGroupTasks;
    /// Proposed to be selected first, in this order.
    std::vector<int> chosenServerIds;
};

/// One choice of decor.
struct ChooseDecorParams {
    /// Of the room's or the hero's group that is being decorated.
    Ref<IEpisodeDecorEditor> decorEditor;
    Ref<SerTask> task;
    /// The step of the task's script, which names the free variants.
    SerTaskAction variants;
    TaskPricingMode pricingMode = TaskPricingMode::FirstChoice;
    Ref<WorldRenderer> worldRenderer;
    Ref<WorldTaskController> worldTaskController;
    SaveDecorCallback saveStateCallback;
    std::vector<DependentGroupInfo> extraDependentGroupTasks;
    /// Selected once the chooser is fully visible; -1 for none.
    int preSelectedItemServerId = -1;

    bool hideCancelButton() const { return pricingMode == TaskPricingMode::FirstChoice; }
};
