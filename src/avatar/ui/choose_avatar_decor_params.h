#pragma once

#include "avatar/avatar_decor_items.h"
#include "world_view/decor_chooser/choose_decor_params.h"

/// One visit to the avatar's decor chooser for a task. The caller fills the first part, the route
/// the rest.
struct ChooseAvatarDecorParams {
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

    AvatarDecorHolderLayout holderLayout = AvatarDecorHolderLayout::OneColumn;
    std::vector<DecorItemInfo> decorItems;
    /// Selected and scrolled to once the chooser is fully visible; empty for none.
    std::string selectedItemStateId;
};
