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

StoredId readAndSyncUserId(std::string_view key, const IdCheck& check) {
    const std::string persistentId = PersistentStorage::getValue(key);
    const std::string localId = KeyValue::readString(key);
    if (persistentId == localId) {
        return {.id = persistentId.empty() ? std::nullopt : std::optional(persistentId)};
    }
    const auto isSound = [&](const std::string& id) {
        return !id.empty() && (!check.hasForm || check.hasForm(id));
    };
    // The id is the player's log-in, so the log must not show it.
    if (!isSound(persistentId) && !isSound(localId)) {
        Log::warning("Neither copy of the id holds a sound one; both are kept aside");
        const std::string aside = std::string(key) + ".damaged";
        if (!persistentId.empty()) {
            PersistentStorage::setValue(aside, persistentId);
        }
        if (!localId.empty()) {
            KeyValue::writeString(aside, localId);
        }
        deleteUserId(key);
        return {.isDamaged = true};
    }
    bool isLocal = !isSound(persistentId);
    if (!isLocal && isSound(localId) && check.isKnown && !check.isKnown(persistentId) &&
        check.isKnown(localId)) {
        isLocal = true;
    }
    Log::warning("{}", persistentId.empty() ? "persistentId is missing. Syncing"
                       : isLocal            ? "persistentId is damaged. Syncing from LocalId"
                       : localId.empty()    ? "LocalId is missing. Syncing"
                                            : "LocalId does not match persistent syncing");
    const std::string& id = isLocal ? localId : persistentId;
    saveUserId(key, id);
    return {.id = id};
}

std::optional<std::string> readAndSyncUserId(std::string_view key) {
    return readAndSyncUserId(key, IdCheck{}).id;
}

} // namespace AuthenticationIdStorage
