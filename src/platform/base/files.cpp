#include "platform/base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Files {
namespace {

namespace fs = std::filesystem;

enum class Durably { No, Yes };

bool store(const std::string& path, std::string_view bytes, int mode, Durably durably) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0600);
    if (file < 0) {
        return false;
    }
    const bool isWhole = ::write(file, bytes.data(), bytes.size()) == std::ssize(bytes) &&
                         (durably == Durably::No || fsync(file) == 0);
    return close(file) == 0 && isWhole;
}

/// So that a rename into it outlives a power loss.
void syncFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const int handle =
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        fsync(handle);
        close(handle);
    }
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
    // The bytes reach the disk before the name does: a power loss after the rename must not
    // leave an empty file in the old one's place.
    if (store(draft, bytes, O_TRUNC, Durably::Yes) && rename(draft.c_str(), path.c_str()) == 0) {
        syncFolderOf(path);
        return true;
    }
    remove(draft);
    return false;
}

bool append(const std::string& path, std::string_view bytes) {
    return store(path, bytes, O_APPEND, Durably::No);
}

bool remove(const std::string& path) {
    return unlink(path.c_str()) == 0 || !exists(path);
}

bool makeFolder(const std::string& path) {
    std::error_code error;
    if (fs::create_directories(path, error)) {
        fs::permissions(path, fs::perms::owner_all, error);
    }
    return isFolder(path);
}

std::string besideProgram(std::string_view relativePath) {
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
