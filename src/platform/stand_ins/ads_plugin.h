#pragma once

/// Stands in for the ad network: it always has an ad, which is a five-second placeholder.
namespace AdsPlugin {

void install();

} // namespace AdsPlugin
