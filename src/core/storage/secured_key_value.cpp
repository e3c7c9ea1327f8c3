#include "core/storage/secured_key_value.h"

#include "core/codec/crypto.h"
#include "core/storage/key_value.h"
#include "core/storage/persistant_path.h"
#include "core/storage/sealed_text.h"
#include "core/util/process_wide.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/main_loop.h"
#include "platform/base/strings.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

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

/// A batch on its way to the store. Its steps are fixed once it is made; the cipher texts are
/// made once, by a worker or by a flush that cannot wait for one. Each text is sealed, so that
/// a reader tells an entry that the disk garbled from a sound one.
struct BatchUnderWay {
    using Step = SecuredKeyValue::Batch::Step;

    /// Safe from any thread. Once the texts are made, it does nothing.
    void encode() {
        if (isEncoded()) {
            return;
        }
        std::vector<std::optional<std::string>> texts;
        texts.reserve(steps.size());
        for (const Step& step : steps) {
            std::optional<std::string> cipherText;
            try {
                if (step.json) {
                    cipherText =
                        Crypto::encode(SealedText::seal(step.json->ToString()), step.password);
                }
            } catch (const std::exception&) {
                // Logged on the main thread, where the step is left out.
            }
            texts.push_back(std::move(cipherText));
        }
        const std::lock_guard lock(mutex);
        if (!cipherTexts) {
            cipherTexts = std::move(texts);
        }
    }
    bool isEncoded() {
        const std::lock_guard lock(mutex);
        return cipherTexts.has_value();
    }

    std::vector<Step> steps;
    std::mutex mutex;
    /// One for each step; none for a deletion or a write whose text could not be made.
    std::optional<std::vector<std::optional<std::string>>> cipherTexts;
};

struct SecuredStore : Object {
    SecuredStore() {
        KeyValue::signalBeforeFlush().AddListener(this, [this] {
            storeBatches(true);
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

    /// Stores the batches at the front that are encoded, or all of them.
    void storeBatches(bool isAll) {
        while (!batches.empty() && (isAll || batches.front()->isEncoded())) {
            const std::shared_ptr<BatchUnderWay> batch = std::move(batches.front());
            batches.pop_front();
            batch->encode();
            for (size_t i = 0; i < batch->steps.size(); ++i) {
                const BatchUnderWay::Step& step = batch->steps[i];
                if (const auto queued = keysInBatches.find(step.storageKey);
                    queued != keysInBatches.end() && --queued->second == 0) {
                    keysInBatches.erase(queued);
                }
                nextWriteTask.erase(step.storageKey);
                if (const std::optional<std::string>& cipherText = (*batch->cipherTexts)[i]) {
                    KeyValue::writeString(step.storageKey, *cipherText);
                } else if (step.json) {
                    Log::error("[SecuredKeyValue] An entry of a batch has no text; it is left as "
                               "it was");
                } else {
                    KeyValue::deleteKey(step.storageKey);
                }
            }
        }
    }
    /// Before the entry is touched by anything but its batch.
    void storeBatchesWith(const std::string& storageKey) {
        if (keysInBatches.contains(storageKey)) {
            storeBatches(true);
        }
    }

    std::string installationKey = "-";
    bool isInitialized = false;
    std::map<std::string, std::string> keyCache;
    /// By storage key, the one write that may still be stored.
    std::map<std::string, PendingWrite> nextWriteTask;
    int64_t lastWriteId = 0;
    /// Oldest first, and how many of their steps touch each storage key.
    std::deque<std::shared_ptr<BatchUnderWay>> batches;
    std::map<std::string, int> keysInBatches;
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
    store().storeBatchesWith(storageKey);
    store().nextWriteTask.erase(storageKey);
    KeyValue::deleteKey(storageKey);
    // Names that come and go, such as numbered entries, would otherwise pile up here.
    store().keyCache.erase(std::string(name));
}

void writeEncodedString(std::string_view name, std::string_view cipherText,
                        const OverrideKey& key) {
    const std::string storageKey = getStorageKey(name, key);
    store().storeBatchesWith(storageKey);
    store().nextWriteTask.erase(storageKey);
    KeyValue::writeString(storageKey, cipherText);
}

void writeSimpleString(std::string_view name, std::string_view text, const OverrideKey& key) {
    writeEncodedString(name, Crypto::encode(text, getDataKey(name, key)), key);
}

std::string readSimpleStringEncoded(std::string_view name, const OverrideKey& key) {
    const std::string storageKey = getStorageKey(name, key);
    store().storeBatchesWith(storageKey);
    store().storePendingWrite(storageKey);
    return KeyValue::readString(storageKey);
}

std::string readSimpleString(std::string_view name, std::string_view defaultValue,
                             const OverrideKey& key) {
    const std::string text = decrypted(readSimpleStringEncoded(name, key), name, key);
    return text.empty() ? std::string(defaultValue) : text;
}

void Batch::write(std::string_view name, JSONObject json) {
    steps_.push_back({getStorageKey(name), std::move(json), getDataKey(name, {})});
}

void Batch::erase(std::string_view name) {
    steps_.push_back({getStorageKey(name), std::nullopt, ""});
    // Names that come and go, such as numbered entries, would otherwise pile up in the cache.
    store().keyCache.erase(std::string(name));
}

void storeInOrder(Batch batch) {
    const auto underWay = std::make_shared<BatchUnderWay>();
    underWay->steps = std::move(batch.steps_);
    for (const Batch::Step& step : underWay->steps) {
        ++store().keysInBatches[step.storageKey];
    }
    store().batches.push_back(underWay);
    if (KeyValue::isGamePaused()) {
        flush(); // The pause's own flush is over, and no frame may ever follow.
        return;
    }
    BackgroundJob::run([underWay] { underWay->encode(); }, [] { store().storeBatches(false); });
}

void finishInOrder() {
    store().storeBatches(true);
}

Task<void> writeAsync(std::string name, std::optional<JSONObject> json, OverrideKey key) {
    if (!json) {
        writeEncodedString(name, "", key);
        co_return;
    }
    const std::string storageKey = getStorageKey(name, key);
    // A worker reads it while the game goes on, and a record's JSON holds the record's own objects
    // and arrays, not copies of them.
    const PendingWrite write{++store().lastWriteId, std::move(json->detach()),
                             getDataKey(name, key)};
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
