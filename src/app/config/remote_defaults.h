#pragma once

#include <string_view>

/// The lines of the remote configuration whose amounts the server checks a reward against (the
/// invitations' rewards, a video's crystals, the payback's share, VIP's extra energy), read with
/// the game's own value where the configuration sets none. Those values are kept once, in
/// content/remote_defaults.json, which the server reads for the same lines.
namespace RemoteDefaults {

/// As `RemoteConfig::getInt`, with the file's value as the default. A line that the file lacks is
/// a `ContentError`.
int getInt(std::string_view entry, std::string_view key);
/// As `RemoteConfig::getFloat`, with the file's value as the default.
float getFloat(std::string_view entry, std::string_view key);

} // namespace RemoteDefaults
