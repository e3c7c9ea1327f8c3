#pragma once

#include "platform/base/callback.h"
#include "platform/base/ordered.h"
#include "platform/scene/component.h"

#include <string>
#include <string_view>

/// The small native services that need no parcel: text callbacks, the time zone and the store's
/// own review prompt.
class ArborNative : public Component {
public:
    using StringCallback = Callback<void(const std::string&)>;

    static ArborNative& Instance();

    /// Answers the id under which a plug-in can fire the callback, once.
    std::string registerCallback(StringCallback callback);
    /// The plug-ins' entry point: {"callbackId", "payload"}. Anything else is ignored.
    void messageFireCallback(std::string_view message);

    /// The device's offset from UTC in minutes.
    static int getTimezoneOffset();
    /// False when native reviews are off, and the game should show its own prompt.
    static bool tryToShowNativeReview();

    static inline bool androidNativeReviewsEnabled = false;

private:
    void onCreated() override;

    OrderedMap<std::string, StringCallback> stringCallbacks_;
    int nextCallbackId_ = 1;
};
