/*
 * Reads and writes whole files and reports failure through return values. Replacing and appending
 * share `store`, which opens, writes and closes in one go; replacing goes through a draft that is
 * renamed over the target. Program data is looked up beside the executable or in the shared folder
 * of an installation.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Files {
namespace {

namespace fs = std::filesystem;

enum class Durability { Written, OnDisk };

// `mode` adds open flags, such as truncating or appending. The permissions 0600 apply only when
// the call creates the file.
bool store(const std::string& path, std::string_view bytes, int mode, Durability durability) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0600);
    if (file < 0) {
        return false;
    }
    // A short write counts as failure; the rest is not retried.
    const bool isWhole = ::write(file, bytes.data(), bytes.size()) == std::ssize(bytes) &&
                         (durability == Durability::Written || fsync(file) == 0);
    // Closing comes first in the condition, so the descriptor is released even when the write
    // failed.
    return close(file) == 0 && isWhole;
}

} // namespace

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Fails if the file yields fewer bytes than its size promised. An empty file gives an empty
// string, not nothing.
std::optional<std::string> read(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    std::string contents(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(contents.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return contents;
}

bool write(const std::string& path, std::string_view bytes) {
    const std::string draft = path + ".new";
    // On disk before the rename: renamed first, a power cut could leave the new name empty.
    if (store(draft, bytes, O_TRUNC, Durability::OnDisk) &&
        rename(draft.c_str(), path.c_str()) == 0) {
        return true;
    }
    // On failure only the draft is removed; the file at `path` keeps its old bytes.
    remove(draft);
    return false;
}

bool append(const std::string& path, std::string_view bytes) {
    return store(path, bytes, O_APPEND, Durability::Written);
}

bool remove(const std::string& path) {
    return unlink(path.c_str()) == 0 || !exists(path);
}

bool makeFolder(const std::string& path) {
    std::error_code error;
    // False for a folder that already exists, which therefore keeps its permissions; the final
    // check decides the result.
    if (fs::create_directories(path, error)) {
        fs::permissions(path, fs::perms::owner_all, error);
    }
    return isFolder(path);
}

std::string besideProgram(std::string_view relativePath) {
    // Worked out once, on the first call. For a program in /usr/bin the installed folder is
    // /usr/share/glamfold, used only if it exists and no "assets" lies beside the program.
    static const fs::path folder = [] {
        const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
        const fs::path installed = programFolder.parent_path() / "share" / "glamfold";
        std::error_code error;
        return fs::exists(programFolder / "assets", error) || !fs::is_directory(installed, error)
                   ? programFolder
                   : installed;
    }();
    return folder / relativePath;
}

} // namespace Files
