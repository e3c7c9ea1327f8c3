#pragma once

#include "platform/base/object.h"

class ILoadingTaskV2;

/// Starts every manager in one fixed order, after each authentication.
namespace ManagerLoading {

Ref<ILoadingTaskV2> getLoadingTask();
/// Drops the managers that belong to one log-in, so that the next loading makes them anew.
void reloginManagers();

} // namespace ManagerLoading
