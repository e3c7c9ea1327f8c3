#pragma once

#include <string>

/// The desktop's notification service, on the session bus. Without one, nothing is shown: the
/// first notification tells the log so, once.
namespace DesktopNotifications {

/// Shows it with the game's icon; clicking it brings the game's window to the front.
void show(const std::string& title, const std::string& text);
/// Takes in what the service said since: a click on one of the game's notifications.
void takeReplies();

} // namespace DesktopNotifications
