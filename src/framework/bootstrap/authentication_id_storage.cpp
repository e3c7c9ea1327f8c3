#include "framework/bootstrap/authentication_id_storage.h"

#include "core/storage/key_value.h"
#include "platform/base/log.h"
#include "platform/device/persistent_values.h"

namespace {

std::string fallbackKey(std::string_view key) {
    return "persistent." + std::string(key);
}

} // namespace

std::string PersistentStorage::getValue(std::string_view key) {
    if (PersistentValues::isAvailable()) {
        return PersistentValues::get(key);
    }
    Log::warning("[PersistentStorage] getValue({}) not available. Fallback to KeyValue", key);
    return KeyValue::readString(fallbackKey(key));
}

void PersistentStorage::setValue(std::string_view key, std::string_view value) {
    if (PersistentValues::isAvailable()) {
        if (!PersistentValues::set(key, value)) {
            Log::warning("[PersistentStorage] Cannot keep {} in the data folder; the preferences "
                         "alone hold it",
                         key);
        }
        return;
    }
    Log::warning("[PersistentStorage] setValue({}) not available. Fallback to KeyValue", key);
    KeyValue::writeString(fallbackKey(key), value);
}

namespace AuthenticationIdStorage {

void saveUserId(std::string_view key, std::string_view id) {
    PersistentStorage::setValue(key, id);
    KeyValue::writeString(key, id);
    KeyValue::flush();
}

void deleteUserId(std::string_view key) {
    PersistentStorage::setValue(key, "");
    KeyValue::deleteKey(key);
    KeyValue::flush();
}

std::optional<std::string> readAndSyncUserId(std::string_view key) {
    const std::string persistentId = PersistentStorage::getValue(key);
    const std::string localId = KeyValue::readString(key);
    const std::string& id = persistentId.empty() ? localId : persistentId;
    if (id.empty()) {
        return std::nullopt;
    }
    if (persistentId != localId) {
        // The id is the player's log-in, so the log must not show it.
        Log::warning("{}", persistentId.empty() ? "persistentId is missing. Syncing"
                                                : "LocalId does not match persistent syncing");
        saveUserId(key, id);
    }
    return id;
}

} // namespace AuthenticationIdStorage
