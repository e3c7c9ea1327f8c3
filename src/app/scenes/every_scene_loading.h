#pragma once

#include "platform/base/object.h"

#include <string>
#include <string_view>

class ILoadingTaskV2;

/// The chores of every change of scene: the watchdog's marker, fresh ads, and a saved queue.
namespace EverySceneLoading {

/// Numbers the next scene: "ScL.CLS3".
std::string getSceneId(std::string_view sceneName);
/// Carries the number of the scene under it: "P.SPU3".
std::string getPopUpId(std::string_view popUpName);

Ref<ILoadingTaskV2> getMarkSceneLoadTask(std::string_view sceneName);
Ref<ILoadingTaskV2> getEverySceneLoadingTask(std::string_view sceneName);
/// Empty from its second run on.
Ref<ILoadingTaskV2> getOnFirstLoadingFinishedTask();

} // namespace EverySceneLoading
