#pragma once

#include "core/json/json.h"

#include <string>

/// Lines of the remote configuration that the server's operator sets while it runs, over those of
/// content/server/remote_config.json.
namespace server::RemoteConfigOverrides {

/// From now on every log-in is told that whole-number line. Safe from any thread.
void set(std::string entry, std::string key, std::int64_t value);

/// The configuration as the game receives it, with the lines set here in place of its own.
JSONObject applied(const JSONObject& remoteConfig);

} // namespace server::RemoteConfigOverrides
