#pragma once

#include "platform/base/object.h"

class ILoadingTaskV2;
class SceneObject;

/// Sets up the persistent object to which the plug-ins address their replies.
namespace ArborSdk {

void init();
/// Repairs a start-up that skipped the loading task, and logs that as an error.
void ensureInit();
SceneObject& getHostObject();

/// The task "ArborSdk", which must run before any plug-in is addressed.
Ref<ILoadingTaskV2> getLoadingTaskV2();

} // namespace ArborSdk
