#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/task.h"

class ILoadingTaskV2;

/// One type of video ad at the game's ad network, as far as the video flows use it.
class IVideoAdsPort {
public:
    virtual ~IVideoAdsPort() = default;

    /// While this is off the type is neither loaded nor shown.
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool isEnabled) = 0;

    virtual bool canShow() const = 0;
    virtual void load() = 0;
    /// Asks for a load, and ends when an ad is there or the seconds are up.
    virtual Task<void> waitUntilFillRateAsync(float maxWaitTime) = 0;
    /// `onResult` hears whether the ad was watched to its end. An ad that has not begun within
    /// `maxStartSeconds`, or has not ended in a bounded time, has failed.
    virtual void show(CallbackSuccess onResult, CallbackVoid onClick, float maxStartSeconds) = 0;

    virtual Ref<ILoadingTaskV2> getInitLoadingTask() = 0;
    virtual Ref<ILoadingTaskV2> getLoadLoadingTask() = 0;
};
