#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"

class MergeGameRunner;

/// Shows the inventory of an open board, and sells its further slots.
namespace InventoryPopUpRoute {

/// Calls back when the player has closed it, or when it could not be opened.
void startRoute(Ref<MergeGameRunner> runner, CallbackVoid callback = {});

} // namespace InventoryPopUpRoute
