#pragma once

#include <string>

/// The folder of a player's data, private to its owner and locked against a second game. While one
/// lives it is `Application::persistentDataPath()` and the preferences are stored in it.
class DataFolder {
public:
    /// `$XDG_DATA_HOME/glamfold`.
    static std::string defaultPath();
    /// Makes a fresh folder under the system's temporary one; removing it is up to the caller.
    static std::string makeTemporary();
    /// The path of the open data folder, or the empty text.
    static const std::string& current();
    /// Whether the open folder can take no more saves.
    static bool isFull();

    /// Throws an error fit to show the player when the folder is unwritable, full or in use.
    explicit DataFolder(const std::string& path);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

private:
    int lock_ = -1;
};

/// A data folder for one test, removed with it.
class TemporaryDataFolder {
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();

    const std::string& path() const { return path_.value; }

private:
    struct RemovedPath {
        ~RemovedPath();
        std::string value;
    };

    RemovedPath path_;
    DataFolder folder_;
};
