/*
 * Turns the names of shipped files into paths under two root folders. Lookups and reads go through
 * path, which takes the first candidate that exists, while list walks both roots and merges what
 * it finds. Both refuse a name that could leave the roots before they touch the disk; configPath
 * only joins a path.
 */
#include "platform/device/resources.h"

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/strings.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

/// In the order searched.
const std::array<std::string, 2>& roots() {
    static const std::array<std::string, 2> folders{Files::besideProgram("assets") + "/",
                                                    Files::besideProgram("content") + "/"};
    return folders;
}

bool staysWithinRoot(std::string_view name) {
    // The added slashes make ".." count only as a whole part: "a/../b" and ".." are refused,
    // "a..b" passes. A null character would end the path early in system calls.
    return !name.starts_with('/') && name.find('\0') == name.npos &&
           !Strings::contains("/" + std::string(name) + "/", "/../");
}

} // namespace

std::optional<std::string> Resources::path(std::string_view name) {
    if (!staysWithinRoot(name)) {
        return std::nullopt;
    }
    // The extension goes before the root: "x.json" in the second root wins over a plain "x" in the
    // first.
    for (const char* extension : {".json", ""}) {
        for (const std::string& root : roots()) {
            if (std::string candidate = root + std::string(name) + extension;
                Files::exists(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

bool Resources::exists(std::string_view name) {
    return path(name).has_value();
}

std::optional<std::string> Resources::readText(std::string_view name) {
    const std::optional<std::string> file = path(name);
    // A name may also lead to a folder, which has no text.
    return file && !Files::isFolder(*file) ? Files::read(*file) : std::nullopt;
}

Task<std::optional<std::string>> Resources::readTextAsync(std::string name) {
    return runOnWorker([name = std::move(name)] { return readText(name); });
}

std::vector<std::string> Resources::list(std::string_view folder, std::string_view suffix) {
    std::vector<std::string> names;
    if (!staysWithinRoot(folder)) {
        return names;
    }
    for (const std::string& root : roots()) {
        // With an error code, a folder that one root lacks gives an empty walk instead of an
        // exception.
        std::error_code missing;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(root + std::string(folder), missing)) {
            const std::string& file = entry.path().native();
            if (file.ends_with(suffix) && entry.is_regular_file()) {
                // Without the root, the result is a name that path accepts again.
                names.push_back(file.substr(root.size()));
            }
        }
    }
    // Sorting brings equal names together, as unique needs, so a file in both roots is listed
    // once.
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string Resources::configPath(std::string_view fileName) {
    return Files::besideProgram("config/" + std::string(fileName));
}
