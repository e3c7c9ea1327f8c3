#include "platform/base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Files {

namespace fs = std::filesystem;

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

bool write(const std::string& path, std::string_view contents) {
    const std::string draft = path + ".new";
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    const bool isWhole = ::write(file, contents.data(), contents.size()) == std::ssize(contents);
    if (close(file) == 0 && isWhole && rename(draft.c_str(), path.c_str()) == 0) {
        return true;
    }
    unlink(draft.c_str());
    return false;
}

bool makePrivateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (!error) {
        fs::permissions(path, fs::perms::owner_all, error);
    }
    return !error;
}

std::string besideProgram(std::string_view relativePath) {
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder / relativePath;
}

} // namespace Files
