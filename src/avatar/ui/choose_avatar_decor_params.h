#pragma once

#include "avatar/avatar_decor_items.h"
#include "world_view/decor_chooser/choose_decor_params.h"

/// One visit to the avatar's decor chooser for a task. The caller fills the request, the route the
/// rest.
struct ChooseAvatarDecorParams : AvatarDecorRequest {
    AvatarDecorHolderLayout holderLayout = AvatarDecorHolderLayout::OneColumn;
    std::vector<DecorItemInfo> decorItems;
    /// Selected and scrolled to once the chooser is fully visible; empty for none.
    std::string selectedItemStateId;
};
