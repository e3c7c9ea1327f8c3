#pragma once

#include "platform/base/named_enum.h"

#include <memory>
#include <optional>
#include <string>

/// The game's own record of an ad, which the flows carry without reading.
struct VideoAdAnalyticsExtra;

NAMED_ENUM(VideoAdAnalyticsEvent, ImpressionInfo, Click, Finish, Cancel, Start);

/// Where a video was asked for.
struct TesselAnalyticsReferrer {
    /// The name of the placement.
    std::string referrer;
    std::optional<std::string> extraId;
};

/// What analytics hear of one rewarded video; the flow fills in the figures as it goes.
struct RewardedVideoAnalyticsParameters {
    template <NamedEnum Placement, class Extra = VideoAdAnalyticsExtra>
    static RewardedVideoAnalyticsParameters
    create(Placement placement, std::optional<std::string> extraId, Extra extra) {
        return {.referrer = {enumName(placement), std::move(extraId)},
                .extra = std::make_shared<Extra>(std::move(extra))};
    }

    TesselAnalyticsReferrer referrer;
    std::optional<std::string> productId;
    int productQuantity = 0;
    /// This one included.
    int totalWatchedVideos = 0;
    // These three are set for `ImpressionInfo`.
    bool isSuccess = false;
    int timeHasPassedSeconds = 0;
    bool fillRate = false;
    std::shared_ptr<const VideoAdAnalyticsExtra> extra;
};

/// What analytics hear of one interstitial.
struct InterstitialVideoAnalyticsParameters {
    template <NamedEnum Placement, class Extra = VideoAdAnalyticsExtra>
    static InterstitialVideoAnalyticsParameters create(Placement placement, Extra extra) {
        return {.referrer = {enumName(placement)},
                .extra = std::make_shared<Extra>(std::move(extra))};
    }

    TesselAnalyticsReferrer referrer;
    /// This one included.
    int totalWatchedVideos = 0;
    std::shared_ptr<const VideoAdAnalyticsExtra> extra;
};
