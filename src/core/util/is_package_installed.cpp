/*
 * Looks up other apps on the device, starts them, and hands links to the platform. Lookups go
 * through a package list that is read once and then shared by the whole process.
 * `openPackageOrInstall` tries the app first, then its install link, then a store page built from
 * its Android id.
 */
#include "core/util/is_package_installed.h"

#include "core/util/process_wide.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"

namespace {

struct InstalledPackages {
    const std::vector<std::string> ids = Device::installedPackages();
};

} // namespace

namespace IsPackageInstalled {

GameStore CurrentGameStore() {
    // Letter case does not matter. An installer without "amazon" in its name, even an empty one,
    // counts as Google Play, so `Unknown` and `AppStore` are never returned.
    const bool isAmazon = Strings::contains(Strings::toLower(Device::installerStore()), "amazon");
    return isAmazon ? GameStore::Amazon : GameStore::GooglePlay;
}

const std::vector<std::string>& installedPackages() {
    return processWide<InstalledPackages>().ids;
}

bool isPackageInstalled(std::string_view packageId) {
    return Lists::contains(installedPackages(), packageId);
}

bool isPackageInstalled(const ApplicationPackage& package) {
    // An empty id means the app has no Android package, so it is not looked up.
    return !package.androidPackage.empty() && isPackageInstalled(package.androidPackage);
}

bool openAndroidPackage(std::string_view packageId) {
    return Device::launchPackage(packageId);
}

bool openPackage(const ApplicationPackage& package) {
    return isPackageInstalled(package) && openAndroidPackage(package.androidPackage);
}

bool openStore(const ApplicationPackage& package, OpenMode mode) {
    // The install link wins when both are set. True means that a link was handed over, not that a
    // page opened.
    if (!package.installUrl.empty()) {
        openUrl(package.installUrl);
        return true;
    }
    if (!package.androidPackage.empty()) {
        openStoreById(package.androidPackage, mode);
        return true;
    }
    return false;
}

bool openPackageOrInstall(const ApplicationPackage& package) {
    return openPackage(package) || openStore(package);
}

void openStoreById(std::string_view storeId, OpenMode) {
    const bool isAmazon = CurrentGameStore() == GameStore::Amazon;
    openUrl((isAmazon ? "amzn://apps/android?p=" : "market://details?id=") + std::string(storeId));
}

void openUrl(const std::string& url) {
    Application::openUrl(url);
}

void moveGameToBackground() {
    Application::moveToBackground();
}

bool canUseUrlSchema(std::string_view) {
    return false;
}

std::string getFullIosSchemaUrl(std::string_view scheme) {
    return std::string(scheme) + (Strings::contains(scheme, "/") ? "" : "://play/");
}

} // namespace IsPackageInstalled

int AndroidDeviceInfo::currentApiVersion() {
    return Device::apiLevel();
}
