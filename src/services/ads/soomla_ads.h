#pragma once

#include "platform/base/callback.h"

#include <string>

struct SdkParcel;

/// A second ads service, for which this platform has no plug-in and the game no account.
namespace SoomlaAds {

struct Config {
    std::string appKey;
};

/// Where its parcels go; by default nowhere.
using SoomlaProvider = Callback<void(const SdkParcel&)>;

void init(const Config& config, const SoomlaProvider& provider = {});

} // namespace SoomlaAds
