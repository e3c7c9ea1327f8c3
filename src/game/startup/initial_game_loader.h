#pragma once

#include "platform/base/object.h"

#include <vector>

class ILoadingTaskV2;
class LoadingRequirement;

/// The tree of tasks that takes an empty process to the first playable scene.
namespace InitialGameLoader {

/// What only the first loading does, and a later one must therefore mark as done.
std::vector<LoadingRequirement> oneTimeTasks();

Ref<ILoadingTaskV2> getInitialGameLoadingTask();
void startInitialLoading();

} // namespace InitialGameLoader
