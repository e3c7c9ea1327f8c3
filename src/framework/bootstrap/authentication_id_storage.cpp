/*
 * Keeps an id in two stores, each copy beside a short digest, and brings the copies back into
 * agreement when they are read. Saving and deleting touch both stores and then flush the
 * preferences. Reading compares the copies, picks a winner by digest, form and the caller's check,
 * and saves it over the other; when neither passes, both move to a spare key. The persistent side
 * itself falls back to KeyValue, under prefixed keys, when the device store is unavailable.
 */
#include "framework/bootstrap/authentication_id_storage.h"

#include "core/codec/crypto.h"
#include "core/storage/key_value.h"
#include "platform/base/log.h"
#include "platform/device/persistent_values.h"

namespace {

// The prefix keeps the two copies apart when both live in KeyValue: for the key "uid" they are
// "persistent.uid" and "uid". Under one name they would share an entry and could never repair each
// other.
std::string fallbackKey(std::string_view key) {
    return "persistent." + std::string(key);
}

std::string checkKey(std::string_view key) {
    return std::string(key) + ".check";
}

/// A short digest kept beside each copy of the id. A copy changed behind the game's back, by one
/// digit say, keeps the id's form but no longer matches its digest.
std::string checkOf(std::string_view id) {
    // The length of 12 is part of the stored form: with another cut, digests saved earlier would
    // no longer match their ids.
    return id.empty() ? std::string() : Crypto::hash64(id).substr(0, 12);
}

struct IdCopy {
    std::string id;
    std::string check;
};

} // namespace

std::string PersistentStorage::getValue(std::string_view key) {
    if (PersistentValues::isAvailable()) {
        return PersistentValues::get(key);
    }
    Log::warning("[PersistentStorage] getValue({}) not available. Fallback to KeyValue", key);
    return KeyValue::readString(fallbackKey(key));
}

void PersistentStorage::setValue(std::string_view key, std::string_view value) {
    setValues({{key, value}});
}

void PersistentStorage::setValues(
    std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    // The list must hold at least one pair, as its first key is read for the log before anything
    // else.
    const std::string_view key = entries.begin()->first;
    if (PersistentValues::isAvailable()) {
        if (!PersistentValues::set(entries)) {
            Log::warning("[PersistentStorage] Cannot keep {} in the data folder; the preferences "
                         "alone hold it",
                         key);
        }
        // A failed write is not diverted to the fallback keys, because getValue does not read
        // those while the device store is available.
        return;
    }
    Log::warning("[PersistentStorage] setValue({}) not available. Fallback to KeyValue", key);
    for (const auto& [each, value] : entries) {
        KeyValue::writeString(fallbackKey(each), value);
    }
}

namespace AuthenticationIdStorage {

void saveUserId(std::string_view key, std::string_view id) {
    const std::string check = checkOf(id);
    // The id and its digest travel in one call, since a new id left beside an old digest would
    // count as damaged at the next read.
    PersistentStorage::setValues({{key, id}, {checkKey(key), check}});
    KeyValue::writeString(key, id);
    KeyValue::writeString(checkKey(key), check);
    KeyValue::flush();
}

void deleteUserId(std::string_view key) {
    // Empty texts stand for deletion here; readAndSyncUserId takes an empty id for a missing copy.
    PersistentStorage::setValues({{key, ""}, {checkKey(key), ""}});
    KeyValue::deleteKey(key);
    KeyValue::deleteKey(checkKey(key));
    KeyValue::flush();
}

StoredId readAndSyncUserId(std::string_view key, const IdCheck& check) {
    const IdCopy persistent{PersistentStorage::getValue(key),
                            PersistentStorage::getValue(checkKey(key))};
    const IdCopy local{KeyValue::readString(key), KeyValue::readString(checkKey(key))};
    const std::string& persistentId = persistent.id;
    const std::string& localId = local.id;
    // Equal ids settle the matter without a look at `hasForm` or a comparison of digests.
    if (persistentId == localId) {
        if (persistentId.empty()) {
            return {};
        }
        // Copies written before the digests were kept gain theirs.
        if (persistent.check.empty() || local.check.empty()) {
            saveUserId(key, persistentId);
        }
        return {.id = persistentId};
    }
    // A copy without a digest was written before they were kept, and counts by its form alone.
    const auto isSound = [&](const IdCopy& copy) {
        return !copy.id.empty() && (copy.check.empty() || copy.check == checkOf(copy.id)) &&
               (!check.hasForm || check.hasForm(copy.id));
    };
    // The id is the player's log-in, so the log must not show it.
    if (!isSound(persistent) && !isSound(local)) {
        Log::warning("Neither copy of the id holds a sound one; both are kept aside");
        const std::string aside = std::string(key) + ".damaged";
        if (!persistentId.empty()) {
            PersistentStorage::setValue(aside, persistentId);
        }
        if (!localId.empty()) {
            KeyValue::writeString(aside, localId);
        }
        // Deleting comes after the copies are set aside, so an interruption leaves one too many
        // rather than none. The flush inside also covers the text set aside in the preferences.
        deleteUserId(key);
        return {.isDamaged = true};
    }
    // At least one copy is sound from here on, so an unsound persistent one means that the local
    // one is sound.
    bool isLocal = !isSound(persistent);
    // With "A1" persistent and "B2" local, both sound, the local one wins only if `isKnown`
    // refuses "A1" and takes "B2". If it takes both or refuses both, "A1" stays.
    if (!isLocal && isSound(local) && check.isKnown && !check.isKnown(persistentId) &&
        check.isKnown(localId)) {
        isLocal = true;
    }
    // A missing persistent id also sets isLocal, so it is tested first to be told from a damaged
    // one.
    Log::warning("{}", persistentId.empty() ? "persistentId is missing. Syncing"
                       : isLocal            ? "persistentId is damaged. Syncing from LocalId"
                       : localId.empty()    ? "LocalId is missing. Syncing"
                                            : "LocalId does not match persistent syncing");
    const std::string& id = isLocal ? localId : persistentId;
    saveUserId(key, id);
    return {.id = id};
}

std::optional<std::string> readAndSyncUserId(std::string_view key) {
    // Without the two functions only the digests judge the copies. isDamaged is dropped here, so a
    // damaged id and an absent one both give nothing.
    return readAndSyncUserId(key, IdCheck{}).id;
}

} // namespace AuthenticationIdStorage
