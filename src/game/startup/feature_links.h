#pragma once

/// Where a feature asks something of one above it, it owns the interface and the higher feature
/// answers. This gives each such interface its answer, once at start-up.
namespace FeatureLinks {

void connect();

} // namespace FeatureLinks
