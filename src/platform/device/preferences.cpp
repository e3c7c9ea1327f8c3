/*
 * Answers reads from a map in memory and passes each real change on to a PreferencesFile while one
 * is open. Opening fills the map from the file; the setters and deleteKey then change the map
 * first and queue the same change for the file. The map, the file and the result of opening are
 * shared by all functions without a lock.
 */
#include "platform/device/preferences.h"

#include "platform/device/preferences_file.h"

namespace {

PreferenceEntries entries;
std::unique_ptr<PreferencesFile> file;
Preferences::Found foundAtOpen = Preferences::Found::Nothing;

template <class T>
const T* findEntry(std::string_view key) {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}

void setEntry(std::string_view key, PreferenceValue value) {
    // An equal value is not written again: 5 over 5 stops here, while "5" over 5 is a change of
    // type and goes on. A new entry already equals the value, hence the test of isNew.
    const auto [entry, isNew] = entries.try_emplace(std::string(key), value);
    if (!isNew && entry->second == value) {
        return;
    }
    entry->second = value;
    if (file) {
        file->write(entry->first, std::move(value));
    }
}

} // namespace

void Preferences::open(const std::string& path) {
    // The old file must finish its writes and the map be empty before the new file loads; if that
    // throws, an empty store in memory remains.
    close();
    file = std::make_unique<PreferencesFile>(path, entries);
    foundAtOpen = file->wasDamaged() ? Found::Damage
                  : entries.empty()  ? Found::Nothing
                                     : Found::Entries;
}

Preferences::Found Preferences::found() {
    return foundAtOpen;
}

void Preferences::close() {
    file.reset();
    entries.clear();
    foundAtOpen = Found::Nothing;
}

void Preferences::flush() {
    if (file) {
        file->flush();
    }
}

bool Preferences::isFailing() {
    return file && file->isFailing();
}

bool Preferences::hasKey(std::string_view key) {
    return entries.contains(key);
}

int Preferences::getInt(std::string_view key, int defaultValue) {
    const int* value = findEntry<int>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = findEntry<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Preferences::setInt(std::string_view key, int value) {
    setEntry(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    setEntry(key, std::string(value));
}

void Preferences::deleteKey(std::string_view key) {
    std::string name(key);
    if (entries.erase(name) > 0 && file) {
        file->write(std::move(name), std::nullopt);
    }
}

void Preferences::deleteAll() {
    // The loop runs over a copy of the keys, since deleteKey erases from the map.
    for (const std::string& key : keys()) {
        deleteKey(key);
    }
}

std::vector<std::string> Preferences::keys() {
    std::vector<std::string> result;
    for (const auto& [key, value] : entries) {
        result.push_back(key);
    }
    return result;
}
