/*
 * Picks a folder by trial: a candidate passes only if a text written there reads back the same.
 * The application's data path is tried first, then the fallbacks in their order, and the first to
 * pass is taken. FolderSearch runs the search and the test for '=' while it is constructed, and
 * both public calls read that one shared result.
 */
#include "core/storage/persistant_path.h"

#include "core/util/process_wide.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/application.h"

#include <vector>

namespace {

/// Where a phone keeps an application's files. A desktop has none of their parents.
std::vector<std::string> fallbackFolders() {
    return {fmt::format("/storage/emulated/0/Android/data/{}/files", Application::IDENTIFIER),
            fmt::format("/data/data/{}/files", Application::IDENTIFIER), "/storage/sdcard0",
            "/storage/sdcard1", "/mnt/sdcard"};
}

bool isDirectoryWritable(const std::string& folder) {
    Log::info("[Persistant Path] check directory: {}", folder);
    const std::string probe = folder + "/Arbor.u";
    // The random part, as in "test0.482913", tells this write from a probe that an earlier run
    // left under the same name.
    const std::string text = fmt::format("test{}", SecureRandom::below(1'000'000) / 1e6);
    if (!Files::isFolder(folder) || !Files::write(probe, text) || Files::read(probe) != text) {
        return false;
    }
    Log::info("[Persistant Path] directory writable: {}", folder);
    return true;
}

bool isUsableFallback(const std::string& folder) {
    // Only the last part of a path may be created: for "/storage/sdcard0" the folder "/storage"
    // must already be there.
    if (!Files::isFolder(folder.substr(0, folder.rfind('/')))) {
        return false;
    }
    if (!Files::exists(folder)) {
        Log::info("creating directory: {}", folder);
        if (!Files::makeFolder(folder)) {
            Log::info("Persistent check failed");
            return false;
        }
    }
    Log::info("Check folder= {}", folder);
    return isDirectoryWritable(folder);
}

std::optional<std::string> findPersistantFolder() {
    const std::string& dataPath = Application::persistentDataPath();
    if (dataPath.empty()) {
        return std::nullopt; // A run without a data folder must leave nothing on the disk.
    }
    if (isDirectoryWritable(dataPath)) {
        return dataPath;
    }
    for (const std::string& folder : fallbackFolders()) {
        if (isUsableFallback(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

bool checkEqualSign(const std::string& folder) {
    const std::string probe = folder + "/Arbor=";
    // A probe left by an earlier run already proves that the name is allowed, so nothing is
    // written again.
    return Files::exists(probe) || Files::write(probe, "1");
}

struct FolderSearch {
    FolderSearch() {
        Log::info("Persistant folder={}", folder.value_or(""));
        Log::info("Default folder={}", Application::persistentDataPath());
    }

    // Members are initialized in the order they are declared, so folder must stay above
    // isAllowedEqualSign, which reads it. Both are set before the constructor's body runs.
    const std::optional<std::string> folder = findPersistantFolder();
    const bool isAllowedEqualSign = folder && checkEqualSign(*folder);
};

} // namespace

const std::optional<std::string>& PersistantPath::persistantFolder() {
    return processWide<FolderSearch>().folder;
}

bool PersistantPath::isAllowedEqualSign() {
    return processWide<FolderSearch>().isAllowedEqualSign;
}
