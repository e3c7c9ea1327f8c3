#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The device's key-value store. An entry holds an integer or a text; read as the other kind, it
/// gives the default. Reads come from memory, and writes reach the disk in the background within a
/// fraction of a second, in order. Until `open` it lives in memory only. Main thread only.
namespace Preferences {

/// What `open` found in the file.
enum class Found {
    Entries,
    /// No file, or one that holds nothing: a new installation, or one whose file was lost.
    Nothing,
    /// A damaged file, now set aside.
    Damage,
};

/// Loads the SQLite file, or creates it for its owner alone. A damaged file is set aside under
/// another name. Throws when the file can be neither used nor replaced.
void open(const std::string& path);
/// What the last `open` found; `Nothing` before one.
Found found();
/// Flushes, and leaves an empty store in memory: also the way for a test to start afresh.
void close();
/// Returns once every write so far is on the disk.
void flush();
/// Whether the disk refuses the writes, which are kept and tried again until it takes them.
bool isFailing();

bool hasKey(std::string_view key);
int getInt(std::string_view key, int defaultValue = 0);
std::string getString(std::string_view key, std::string_view defaultValue = {});
void setInt(std::string_view key, int value);
void setString(std::string_view key, std::string_view value);
void deleteKey(std::string_view key);
void deleteAll();
/// Sorted.
std::vector<std::string> keys();

} // namespace Preferences
