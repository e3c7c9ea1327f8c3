#pragma once

#include <string>
#include <string_view>
#include <vector>

/// An app in the stores: this game, or another of its maker's.
struct ApplicationPackage {
    std::string installUrl;
    std::string iosSchema;
    std::string androidPackage;
    std::string iosAppStoreId;
    std::string fbLink;
};

enum class GameStore { Unknown, AppStore, GooglePlay, Amazon };

/// Other apps on the device, their store pages, and links.
namespace IsPackageInstalled {

/// Both open the same page here.
enum class OpenMode { StoreListing, Review };

/// The store that installed the game.
GameStore CurrentGameStore();

/// As they were when first asked for.
const std::vector<std::string>& installedPackages();
bool isPackageInstalled(std::string_view packageId);
bool isPackageInstalled(const ApplicationPackage& package);

/// These answer whether there was anything to open.
bool openAndroidPackage(std::string_view packageId);
bool openPackage(const ApplicationPackage& package);
bool openStore(const ApplicationPackage& package, OpenMode mode = OpenMode::StoreListing);
bool openPackageOrInstall(const ApplicationPackage& package);

void openStoreById(std::string_view storeId, OpenMode mode = OpenMode::StoreListing);
void openUrl(const std::string& url);
void moveGameToBackground();

/// No app answers to a scheme of its own on this platform.
bool canUseUrlSchema(std::string_view url);
std::string getFullIosSchemaUrl(std::string_view scheme);

} // namespace IsPackageInstalled

namespace AndroidDeviceInfo {

int currentApiVersion();

} // namespace AndroidDeviceInfo
