/*
 * Wraps the app key into an "Init" parcel for the given provider.
 */
#include "services/ads/soomla_ads.h"

#include "platform/base/log.h"
#include "services/bridge/sdk_parcel.h"

void SoomlaAds::init(const Config& config, const SoomlaProvider& provider) {
    Log::guard([&] { provider({"Init", JSONObject{{"appKey", config.appKey}}}); });
}
