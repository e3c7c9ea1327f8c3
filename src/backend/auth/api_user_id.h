#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The device id: it names the installation to the backend and keys its encrypted storage. It is
/// the only secret of the device log-in, so it must never be logged.
namespace ApiUserId {

/// Read or made on first use.
std::string getUserDeviceId();
/// Whether the id has been read, made or set in this run.
bool hasDeviceId();
void setUserDeviceId(const std::string& id);
/// The next read makes a new one.
void removeUserDeviceId();

/// What may still know the installation's player once both copies of its id are lost, as the
/// game's own server does: it is handed the id that is made in their place, and answers whether it
/// gave that id the player. It is asked once, and only when the preferences were found lost, so
/// that a deliberate log-out stays one.
using Recovery = std::function<bool(const std::string& newId)>;
void setRecovery(Recovery recovery);
/// Whether the installation's player logs in with the id, for a server that can tell at once, as
/// the game's own can: of two copies of the id that differ, the one that it knows wins.
using Lookup = std::function<bool(const std::string& id)>;
void setLookup(Lookup lookup);
/// Whether the text has the form of the ids that the game makes.
bool hasIdForm(std::string_view text);
/// Whether this run found the preferences without the id and still had the player's: from its
/// second copy, or through the recovery. The settings are then lost, and the progress is not.
bool wasRecovered();

} // namespace ApiUserId
