#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

using PreferenceValue = std::variant<int, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

/// The SQLite file behind the preferences, written by a thread of its own.
class PreferencesFile {
public:
    /// Reads the file into `entries`. A damaged one is set aside and a new one begun.
    PreferencesFile(const std::string& path, PreferenceEntries& entries);
    /// Writes what is left.
    ~PreferencesFile();

    /// No value deletes the entry.
    void write(std::string key, std::optional<PreferenceValue> value);
    /// Returns once everything so far was written, or could not be.
    void flush();
    /// Whether the last attempt to write failed. It is repeated until it succeeds.
    bool isFailing() const;
    /// Whether the file was found damaged, and set aside.
    bool wasDamaged() const { return wasDamaged_; }

private:
    class Writer;

    bool wasDamaged_ = false;
    std::unique_ptr<Writer> writer_;
};
