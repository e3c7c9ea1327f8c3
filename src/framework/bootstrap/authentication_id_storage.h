#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// A store meant to outlive the game's own data: a file of the data folder apart from the
/// preferences. Without a data folder its values are kept beside the others, with a warning.
namespace PersistentStorage {

/// The empty text when there is none.
std::string getValue(std::string_view key);
void setValue(std::string_view key, std::string_view value);
/// Several at once, kept together or not at all.
void setValues(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

} // namespace PersistentStorage

/// Keeps the id with which the game authenticates twice, and repairs either copy from the other.
namespace AuthenticationIdStorage {

void saveUserId(std::string_view key, std::string_view id);
void deleteUserId(std::string_view key);
/// What decides between two copies that differ: a copy that no longer matches the digest kept
/// beside it, or that fails `hasForm`, is damaged, and of two that pass, one that `isKnown` refuses
/// gives way to one that it takes. Either may be empty.
struct IdCheck {
    std::function<bool(std::string_view id)> hasForm;
    /// Whether the player's server knows the id, where that can be asked at once.
    std::function<bool(const std::string& id)> isKnown;
};

struct StoredId {
    std::optional<std::string> id;
    /// No copy held a sound id, and one held a damaged one: it is kept under the key with
    /// ".damaged" added.
    bool isDamaged = false;
};

/// Where the copies differ, the persistent one wins unless the check prefers the other; the winner
/// is written over the other.
StoredId readAndSyncUserId(std::string_view key, const IdCheck& check);
/// With no check.
std::optional<std::string> readAndSyncUserId(std::string_view key);

} // namespace AuthenticationIdStorage
