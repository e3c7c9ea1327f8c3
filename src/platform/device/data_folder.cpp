/*
 * Claims a data folder for one process and opens the preferences in it for as long as a DataFolder
 * lives. The constructor locks first, then checks the free space, narrows the permissions and
 * opens the preferences; the destructor goes back in reverse. The path that current() returns is
 * filled in last, so it stays empty if any earlier step throws.
 */
#include "platform/device/data_folder.h"

#include "platform/base/files.h"
#include "platform/device/preferences.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// A save may need this much.
constexpr std::uintmax_t LEAST_FREE_BYTES = 128 << 10;

std::string openPath;

bool isOutOfSpace(const std::string& path) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(path, error);
    // A file system that cannot be queried, or that reports no capacity, counts as having room.
    return !error && space.capacity > 0 && space.available < LEAST_FREE_BYTES;
}

/// The system drops the lock when the process ends, however it ends.
int lockFolder(const std::string& path) {
    // Closing on exec matters: a child that inherited the descriptor would hold the lock after the
    // game had ended.
    const int lock = Files::makeFolder(path) && access(path.c_str(), W_OK) == 0
                         ? open((path + "/lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600)
                         : -1;
    if (lock < 0) {
        throw std::runtime_error(
            fmt::format("Cannot write to the data folder {}: {}. Choose another with --data.", path,
                        std::strerror(errno)));
    }
    // Fails at once instead of waiting for the other process.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        throw std::runtime_error(fmt::format(
            "The game is already running on the data folder {}. Close it, or choose another "
            "folder with --data.",
            path));
    }
    return lock;
}

/// A folder that all may write to, such as /tmp, is not ours to close.
void makePrivate(const std::string& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) == 0 && !(status.st_mode & S_ISVTX)) {
        chmod(path.c_str(), S_IRWXU);
    }
}

} // namespace

std::string DataFolder::defaultPath() {
    // A relative path is ignored, and HOME is used instead.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return std::string(dataHome) + "/glamfold";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/glamfold";
}

std::string DataFolder::makeTemporary() {
    std::string path = std::filesystem::temp_directory_path() / "glamfold-XXXXXX";
    // Replaces the X's in place, so path holds the real name afterwards.
    if (!mkdtemp(path.data())) {
        throw std::runtime_error(fmt::format("Cannot create {}: {}", path, std::strerror(errno)));
    }
    return path;
}

const std::string& DataFolder::current() {
    return openPath;
}

bool DataFolder::isFull() {
    return Preferences::isFailing() || (!openPath.empty() && isOutOfSpace(openPath));
}

DataFolder::DataFolder(const std::string& path) : lock_(lockFolder(path)) {
    try {
        if (isOutOfSpace(path)) {
            throw std::runtime_error(fmt::format(
                "The disk of the data folder {} is full. Free some space and start again; your "
                "saved game is safe.",
                path));
        }
        makePrivate(path);
        Preferences::open(path + "/preferences.sqlite");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the lock is
        // released here.
        close(lock_);
        throw;
    }
    openPath = std::filesystem::absolute(path);
}

DataFolder::~DataFolder() {
    // Closed while the lock is still held, so that no other process opens the folder before this
    // one is done with it.
    Preferences::close();
    openPath.clear();
    close(lock_);
}

// The path must be declared before the folder, which is built from it. Members are destroyed in
// reverse, so the folder is closed before its files are removed.
TemporaryDataFolder::TemporaryDataFolder()
    : path_{DataFolder::makeTemporary()}, folder_(path_.value) {}

TemporaryDataFolder::~TemporaryDataFolder() = default;

TemporaryDataFolder::RemovedPath::~RemovedPath() {
    // Takes the error instead of an exception, which must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(value, ignored);
}
