#pragma once

#include "app/scenes/in_game_event_info.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"

struct MergeItem;

/// Shows the item info pop-up on the active scene. One that is open already gives way to the new
/// one, and every caller is called back, in order, when the player closes the last.
namespace MergeInfoPopUpRoute {

void startRoute(const MergeItem& item, const CurrentEvent& eventInfo = {},
                CallbackVoid callback = {});

} // namespace MergeInfoPopUpRoute
