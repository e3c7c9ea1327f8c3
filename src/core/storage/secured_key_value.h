#pragma once

#include "core/callbacks/callbacks.h"
#include "core/json/json.h"
#include "core/timer/ui_thread.h"
#include "platform/base/log.h"
#include "platform/base/task.h"

/// Records kept on the device, each encrypted under a password of its own and stored under a hash
/// of its name. Of overlapping writes and deletions of one entry, the last one made stays.
///
///     SecuredKeyValue::writeAsyncLater("tutorials", progress);
///     const auto saved = co_await SecuredKeyValue::readAsync<Progress>("tutorials");
///
/// A record is a value, a `Ref` or an optional; an absent one empties the entry.
namespace SecuredKeyValue {

/// Stands in for the installation key in one call.
using OverrideKey = std::optional<std::string>;

/// Sets the installation key; what was written under another is no longer found.
void init(std::string installationKey);
bool isInitialized();
void flush();

std::string getStorageKey(std::string_view name, const OverrideKey& key = {});
/// Removes the entry and any write of it still under way.
void deleteKey(std::string_view name);

void writeEncodedString(std::string_view name, std::string_view cipherText,
                        const OverrideKey& key = {});
void writeSimpleString(std::string_view name, std::string_view text, const OverrideKey& key = {});
std::string readSimpleStringEncoded(std::string_view name, const OverrideKey& key = {});
/// The default if the entry is missing, empty or damaged.
std::string readSimpleString(std::string_view name, std::string_view defaultValue = {},
                             const OverrideKey& key = {});

/// Takes the object as it is now, and makes the text and encrypts it on the thread pool: what the
/// game may change meanwhile is copied.
/// Failures are logged; the task always succeeds.
Task<void> writeAsync(std::string name, std::optional<JSONObject> json, OverrideKey key = {});
/// Takes a frame for a long entry, to spread the work.
Task<std::optional<JSONObject>> readJsonAsync(std::string name);

/// Writes and deletions that are stored together, after every batch given before them.
class Batch {
public:
    struct Step {
        std::string storageKey;
        /// None erases the entry.
        std::optional<JSONObject> json;
        std::string password;
    };

    /// A worker makes its text later, so nothing may change the object meanwhile: the batches
    /// store what is fixed once made, such as the parcels of pending actions.
    void write(std::string_view name, JSONObject json);
    void erase(std::string_view name);

private:
    friend void storeInOrder(Batch batch);

    std::vector<Step> steps_;
};
/// Makes the batch's texts and encrypts them on the thread pool, and stores the batch at the start
/// of a later frame, after every batch given before it: so what is stored is always a prefix of
/// what was given. A flush, and any read, write or deletion of one of their entries by the calls
/// above, first stores every batch still under way.
void storeInOrder(Batch batch);
/// Stores every batch still under way, now.
void finishInOrder();

/// Nothing when there is no folder for files.
std::optional<std::string> getFilePath(std::string_view fileName);
/// Without a folder these two use the plain store.
void saveFile(std::string_view fileName, std::string_view content);
std::optional<std::string> readFile(std::string_view fileName);

void writeTextToFile(std::string_view name, std::string_view text, const OverrideKey& key = {});
/// The empty text if the entry is missing, empty or damaged.
std::string readTextFromFile(std::string_view name, const OverrideKey& key = {});

template <class M>
OptionalJsonRecord<M> recordFromText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return JSONObject::read<M>(JSONObject(text));
}

template <class Record>
void write(std::string_view name, const Record& record, const OverrideKey& key = {}) {
    if (const JSONType json = JSONType::of(record); json.isNull()) {
        writeEncodedString(name, "", key);
    } else {
        writeSimpleString(name, json.ToString(), key);
    }
}

template <class List>
void writeArray(std::string_view name, const List& records, const OverrideKey& key = {}) {
    write(name, JSONArray::toArray(records), key);
}

/// Takes the record's JSON now and stores it in the background.
template <class Record>
void writeAsyncLater(std::string_view name, const Record& record, const OverrideKey& key = {}) {
    Log::guard([&] {
        // Held by nothing else, so that only the record's own objects and arrays are copied.
        std::optional<JSONObject> json = JSONType::of(record).toObject();
        writeAsync(std::string(name), std::move(json), key);
    });
}

template <class M>
OptionalJsonRecord<M> read(std::string_view name, OptionalJsonRecord<M> defaultValue = {},
                           const OverrideKey& key = {}) {
    auto record = recordFromText<M>(readSimpleString(name, "", key));
    return record ? record : defaultValue;
}

template <class M>
std::vector<JsonRecord<M>> readArray(std::string_view name, const OverrideKey& key = {}) {
    return JSONArray::read<M>(JSONArray(readSimpleString(name, "", key)));
}

template <class M>
Task<OptionalJsonRecord<M>> readAsync(std::string name) {
    if (const std::optional<JSONObject> json = co_await readJsonAsync(name)) {
        co_return JSONObject::read<M>(*json);
    }
    co_return {};
}

/// Reads now and calls back in a later frame.
template <class M>
void readAsyncUiThread(std::string_view name, OptionalJsonRecord<M> defaultValue,
                       const OverrideKey& key, GenericCallback<OptionalJsonRecord<M>> callback) {
    if (!callback) {
        throw std::invalid_argument("Can't readAsync without callback");
    }
    UIThread::switchToUiThread(
        [callback, record = read<M>(name, defaultValue, key)] { callback(record); });
}

template <class Record>
void writeToFile(std::string_view name, const Record& record, const OverrideKey& key = {}) {
    const JSONType json = JSONType::of(record);
    writeTextToFile(name, json.isNull() ? "" : json.ToString(), key);
}

template <class M>
OptionalJsonRecord<M> readFromFile(std::string_view name, OptionalJsonRecord<M> defaultValue = {},
                                   const OverrideKey& key = {}) {
    auto record = recordFromText<M>(readTextFromFile(name, key));
    return record ? record : defaultValue;
}

template <class M>
std::vector<JsonRecord<M>> readArrayFromFile(std::string_view name, const OverrideKey& key = {}) {
    return JSONArray::read<M>(JSONArray(readTextFromFile(name, key)));
}

/// Reads the file entry, moving the record there first if it is still in the preferences.
template <class M>
OptionalJsonRecord<M> readFromFileMigrating(std::string_view name,
                                            OptionalJsonRecord<M> defaultValue = {},
                                            const OverrideKey& key = {}) {
    if (auto record = readFromFile<M>(name, defaultValue, key)) {
        return record;
    }
    Log::warning("No saved data for key={}", name);
    auto record = read<M>(name, {}, key);
    if (record) {
        Log::warning("Migrate date from player prefs={}", name);
        writeToFile(name, record, key);
        // Without a folder both are one entry, and a failed write leaves this the only copy.
        if (getFilePath(name) && !readTextFromFile(name, key).empty()) {
            writeEncodedString(name, "", key);
        }
    }
    return record;
}

} // namespace SecuredKeyValue
