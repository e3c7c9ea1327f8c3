#pragma once

#include <string>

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

} // namespace ApiUserId
