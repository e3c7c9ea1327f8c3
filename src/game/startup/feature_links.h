#pragma once

/// Where a feature asks something of one above it, it owns the interface and the higher feature
/// implements it. This hands every such interface its implementation, once at start-up.
namespace FeatureLinks {

void connect();

} // namespace FeatureLinks
