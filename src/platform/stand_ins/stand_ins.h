#pragma once

#include "core/json/json.h"

#include <string>
#include <string_view>
#include <vector>

/// What the stand-ins for a phone's outside services have in common. Each plays its service's side
/// of the real interface, and nothing that it is told leaves the machine.
namespace StandIns {

/// Makes a stand-in answer that way from now on, without showing a sheet; "ask" brings the sheet
/// back. False for a service or an answer that does not exist.
///
///     store          ok, cancel, fail, pending (paid, but said to be pending, and reported only at
///                    the next start or restore)
///     ads            ok, closed, none, silent (the show is never answered)
///     social         ok, cancel
///     apple          ok, fail (otherwise this is no platform that has it)
///     notifications  open (the game was opened from the latest one), refused (no push token)
///     support        fail
///     installed-apps the Android package ids of the phone apps found here, separated by commas;
///                    the game asks once, when it starts
bool setAnswer(std::string_view service, std::string_view answer);
bool isKnownAnswer(std::string_view service, std::string_view answer);
/// "ask" unless one was set.
std::string answer(std::string_view service);

/// The phone apps that the device reports, as "installed-apps" names them.
std::vector<std::string> installedApps();
/// Shows a sheet in place of the app that would start.
void launchApp(std::string_view package);

/// What a stand-in remembers between runs, in a file of its own in the data folder.
JSONObject load(std::string_view service);
/// On the disk when it returns true.
bool save(std::string_view service, const JSONObject& state);

} // namespace StandIns
