#pragma once

/// Where a screen shows or starts something of a timed feature, it owns the interface and the
/// feature answers. This gives each such interface its answer, once at start-up.
namespace ScreenLinks {

void connect();

} // namespace ScreenLinks
