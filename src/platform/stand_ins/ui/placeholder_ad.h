#pragma once

#include "platform/base/callback.h"
#include "platform/base/task.h"

/// The full-screen picture that plays in place of an ad.
namespace PlaceholderAd {

/// Ends with true after five seconds, or with false when the player closes it sooner.
Task<bool> play(bool isRewarded, Callback<void()> onClick);

} // namespace PlaceholderAd
