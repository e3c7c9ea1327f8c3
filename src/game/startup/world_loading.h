#pragma once

#include "platform/base/object.h"

class ILoadingTaskV2;

/// Loads the story and the board tasks. Nothing can be played on faulty content, so a fault is
/// logged, naming its file, and ends the game.
namespace WorldLoading {
Ref<ILoadingTaskV2> getGameContentTask();
Ref<ILoadingTaskV2> getWorldHolderTask();
} // namespace WorldLoading
