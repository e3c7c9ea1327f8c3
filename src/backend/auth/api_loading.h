#pragma once

#include "platform/base/task.h"

class ILoadingTaskContext;

/// Logging in to the backend.
namespace ApiLoading {

/// Ends when an attempt has succeeded. After each that has not, the player is told why, and closing
/// that message starts the next.
Task<void> performApiAuth(Ref<ILoadingTaskContext> context);

} // namespace ApiLoading
