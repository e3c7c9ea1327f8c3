#pragma once

#include "platform/base/object.h"

class ILoadingTaskV2;

/// A new player's way into the game: the welcome dialog on the map, and from there to the board.
namespace FirstLaunch {

/// The task that opens the first scene of a player who has not yet been led to a map task. Empty
/// for everybody else.
Ref<ILoadingTaskV2> redirectOnStart();

} // namespace FirstLaunch
