#include "core/storage/secured_key_value.h"

#include "core/codec/crypto.h"
#include "core/storage/key_value.h"
#include "core/storage/persistant_path.h"
#include "core/util/process_wide.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/main_loop.h"
#include "platform/base/strings.h"

#include <map>

namespace {

using SecuredKeyValue::OverrideKey;

// Part of the stored layout: entries written with other suffixes cannot be read.
constexpr std::string_view STORAGE_KEY_SUFFIX = "shelf";
constexpr std::string_view DATA_KEY_SUFFIX = "fold";
/// Longer cipher texts are turned into records one frame after they were parsed.
constexpr size_t MAX_SAME_FRAME_LENGTH = 3072;

/// A write whose encryption is still under way.
struct PendingWrite {
    int64_t id;
    JSONObject json;
    std::string password;

    std::string encode() const { return Crypto::encode(json.ToString(), password); }
};

struct SecuredStore : Object {
    SecuredStore() {
        KeyValue::signalBeforeFlush().AddListener(this, [this] {
            while (!nextWriteTask.empty()) {
                storePendingWrite(nextWriteTask.begin()->first);
            }
        });
    }

    /// Stores the entry's pending write now; the thread pool's result is then dropped.
    void storePendingWrite(const std::string& storageKey) {
        if (const auto write = nextWriteTask.extract(storageKey)) {
            Log::guard([&] { KeyValue::writeString(write.key(), write.mapped().encode()); });
        }
    }

    std::string installationKey = "-";
    bool isInitialized = false;
    std::map<std::string, std::string> keyCache;
    /// By storage key, the one write that may still be stored.
    std::map<std::string, PendingWrite> nextWriteTask;
    int64_t lastWriteId = 0;
};

SecuredStore& store() {
    return processWide<SecuredStore>();
}

std::string saltedName(std::string_view name, const OverrideKey& key, std::string_view suffix) {
    return fmt::format("{}{}{}", name, key.value_or(store().installationKey), suffix);
}

std::string getDataKey(std::string_view name, const OverrideKey& key) {
    return saltedName(name, key, DATA_KEY_SUFFIX);
}

std::string decrypted(std::string_view cipherText, std::string_view name, const OverrideKey& key) {
    return Crypto::decode(cipherText, getDataKey(name, key)).value_or("");
}

} // namespace

namespace SecuredKeyValue {

void init(std::string installationKey) {
    store().isInitialized = true;
    if (installationKey != store().installationKey) {
        store().installationKey = std::move(installationKey);
        store().keyCache.clear();
    }
}

bool isInitialized() {
    return store().isInitialized;
}

void flush() {
    KeyValue::flush();
}

std::string getStorageKey(std::string_view name, const OverrideKey& key) {
    std::string& cached = store().keyCache[std::string(name) + (key ? "|" + *key : "")];
    if (cached.empty()) {
        cached = Crypto::hash64(saltedName(name, key, STORAGE_KEY_SUFFIX));
    }
    return cached;
}

void deleteKey(std::string_view name) {
    const std::string storageKey = getStorageKey(name);
    store().nextWriteTask.erase(storageKey);
    KeyValue::deleteKey(storageKey);
    // Names that come and go, such as numbered entries, would otherwise pile up here.
    store().keyCache.erase(std::string(name));
}

void writeEncodedString(std::string_view name, std::string_view cipherText,
                        const OverrideKey& key) {
    const std::string storageKey = getStorageKey(name, key);
    store().nextWriteTask.erase(storageKey);
    KeyValue::writeString(storageKey, cipherText);
}

void writeSimpleString(std::string_view name, std::string_view text, const OverrideKey& key) {
    writeEncodedString(name, Crypto::encode(text, getDataKey(name, key)), key);
}

std::string readSimpleStringEncoded(std::string_view name, const OverrideKey& key) {
    const std::string storageKey = getStorageKey(name, key);
    store().storePendingWrite(storageKey);
    return KeyValue::readString(storageKey);
}

std::string readSimpleString(std::string_view name, std::string_view defaultValue,
                             const OverrideKey& key) {
    const std::string text = decrypted(readSimpleStringEncoded(name, key), name, key);
    return text.empty() ? std::string(defaultValue) : text;
}

Task<void> writeAsync(std::string name, std::optional<JSONObject> json, OverrideKey key) {
    if (!json) {
        writeEncodedString(name, "", key);
        co_return;
    }
    const std::string storageKey = getStorageKey(name, key);
    const PendingWrite write{++store().lastWriteId, *json, getDataKey(name, key)};
    store().nextWriteTask.insert_or_assign(storageKey, write);
    if (KeyValue::isGamePaused()) {
        flush(); // The pause's own flush is over, and no frame may ever follow.
        co_return;
    }

    std::optional<std::string> cipherText;
    try {
        cipherText = co_await runOnWorker([write] { return write.encode(); });
    } catch (...) {
        Log::currentException();
    }
    const auto newest = store().nextWriteTask.find(storageKey);
    if (newest != store().nextWriteTask.end() && newest->second.id == write.id) {
        store().nextWriteTask.erase(newest);
        if (cipherText) {
            KeyValue::writeString(storageKey, *cipherText);
        }
    }
}

Task<std::optional<JSONObject>> readJsonAsync(std::string name) {
    const std::string cipherText = readSimpleStringEncoded(name);
    const std::string text = decrypted(cipherText, name, {});
    if (text.empty()) {
        co_return std::nullopt;
    }
    const JSONObject json(text);
    if (cipherText.size() > MAX_SAME_FRAME_LENGTH) {
        co_await nextFrame();
    }
    co_return json;
}

std::optional<std::string> getFilePath(std::string_view fileName) {
    const std::optional<std::string>& folder = PersistantPath::persistantFolder();
    if (!folder) {
        return std::nullopt;
    }
    std::string name = Strings::replaceAll(Strings::replaceAll(fileName, "/", "__"), "+", "_p_");
    if (!PersistantPath::isAllowedEqualSign()) {
        name = Strings::replaceAll(name, "=", "EQL");
    }
    return *folder + "/" + name;
}

void saveFile(std::string_view fileName, std::string_view content) {
    const std::optional<std::string> path = getFilePath(fileName);
    if (!path) {
        store().nextWriteTask.erase(std::string(fileName));
        KeyValue::writeString(fileName, content);
    } else if (!Files::write(*path, content)) {
        Log::error("[SecuredKeyValue] Can't write {}", *path);
    }
}

std::optional<std::string> readFile(std::string_view fileName) {
    if (const std::optional<std::string> path = getFilePath(fileName)) {
        return Files::read(*path);
    }
    return KeyValue::hasKey(fileName) ? std::optional(KeyValue::readString(fileName))
                                      : std::nullopt;
}

void writeTextToFile(std::string_view name, std::string_view text, const OverrideKey& key) {
    saveFile(getStorageKey(name, key), Crypto::encode(text, getDataKey(name, key)));
}

std::string readTextFromFile(std::string_view name, const OverrideKey& key) {
    return decrypted(readFile(getStorageKey(name, key)).value_or(""), name, key);
}

} // namespace SecuredKeyValue
