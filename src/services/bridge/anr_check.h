#pragma once

#include <string>
#include <string_view>

/// Tells the hang watchdog which step the game is in, so that its report can name the place.
namespace AnrCheck {

/// The watchdog keeps no more of a marker than this.
inline constexpr std::size_t MAX_LENGTH = 11;

/// An empty or repeated marker is dropped.
void setMessage(std::string_view newMessage);
const std::string& message();
/// Hands the current marker to the watchdog again.
void refreshMessage();

/// Whether every new marker is also logged.
bool showDebug();
void setShowDebug(bool show);

/// The short form of a scene's or pop-up's name: "ChooseLevelScene" gives "CLS", "loading" "load".
std::string shortenName(std::string_view name);

} // namespace AnrCheck
