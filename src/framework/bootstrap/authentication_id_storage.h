#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A store meant to outlive the game's own data: a file of the data folder apart from the
/// preferences. Without a data folder its values are kept beside the others, with a warning.
namespace PersistentStorage {

/// The empty text when there is none.
std::string getValue(std::string_view key);
void setValue(std::string_view key, std::string_view value);

} // namespace PersistentStorage

/// Keeps the id with which the game authenticates twice, and repairs either copy from the other.
namespace AuthenticationIdStorage {

void saveUserId(std::string_view key, std::string_view id);
void deleteUserId(std::string_view key);
/// Where the copies differ, the persistent one wins.
std::optional<std::string> readAndSyncUserId(std::string_view key);

} // namespace AuthenticationIdStorage
