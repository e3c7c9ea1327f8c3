#pragma once

#include "backend/transport/api_v2.h"
#include "platform/base/task.h"

class ILoadingTaskContext;

/// Logging in to the backend.
namespace ApiLoading {

/// Ends when an attempt has succeeded. After each that has not, the player is told why, and closing
/// that message starts the next.
Task<void> performApiAuth(Ref<ILoadingTaskContext> context);
/// The social or Apple log-in together with the device's, as the backend takes a log-in.
AuthenticationInformation getAuthenticationWith(const SocialAuthData& logIn);

} // namespace ApiLoading
