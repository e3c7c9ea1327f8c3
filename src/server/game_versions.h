#pragma once

#include <string>
#include <string_view>

/// Which versions of the game may log in. A version is dotted numbers, as in "1.00.001".
namespace server::GameVersions {

/// From now on an authentication from an older game is answered with a demand to update, and
/// changes nothing. Empty lets every version in, as at start. Safe from any thread.
void setOldestAllowed(std::string version);

/// Whether the game of that version must be updated before it may log in.
bool mustUpdate(std::string_view version);

/// Compares number by number, so that "1.10" is newer than "1.9" and "1.0" equals "1". A part that
/// is not a number counts as 0.
bool isOlder(std::string_view version, std::string_view than);

} // namespace server::GameVersions
