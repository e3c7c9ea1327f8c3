/*
 * Turns a comma-separated list from the remote configuration into the games on offer, keeping only
 * ids that the built-in table of packages knows. Until `init` has filled that list the feature
 * counts as disabled, because both checks and the draw read it. The pop-up is limited by level and
 * by a count held in memory, the task by level alone.
 */
#include "cross_promo/cross_promo_manager.h"

#include "app/config/game_config.h"
#include "app/icons/global_icon_storage.h"
#include "core/json/json.h"
#include "economy/experience/experience_manager.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "platform/base/random.h"

namespace {

/// The install-tracker links come with the deployment.
std::string installUrlOf(std::string_view gameId) {
    // Without the settings object, or without an entry for the game, the link is empty, and
    // `openStore` then falls back to the page of the Android package.
    const std::optional<JSONObject> links =
        GameConfig::settings().getObject("crossPromoInstallUrls");
    return links ? links->getString(gameId, "") : std::string();
}

CrossPromoPackage packageOf(std::string gameId, std::string gameName, std::string androidPackage,
                            std::string iosSchema) {
    // Looked up before `gameId` is moved into the result; initialisers run in order, so a lookup
    // further down would read a moved-from string.
    std::string installUrl = installUrlOf(gameId);
    return {.gameId = std::move(gameId),
            .gameName = std::move(gameName),
            .applicationPackage = {.installUrl = std::move(installUrl),
                                   .iosSchema = std::move(iosSchema),
                                   .androidPackage = std::move(androidPackage)}};
}

} // namespace

const CrossPromoGameAssets& CrossPromoPackage::assets() const {
    return GlobalIconStorage::Instance().crossPromoGameAssets(gameId);
}

bool CrossPromoPackage::isAppInstalled() const {
    return IsPackageInstalled::isPackageInstalled(applicationPackage);
}

CrossPromoPackages::CrossPromoPackages()
    : packages_{packageOf("bloom-haven", "Bloomhaven", "bloom.haven", "gameCorvana13"),
                packageOf("harbor-light", "Harborlight", "ember.ridge", "gameCorvana15")} {}

bool CrossPromoPackages::containsPackage(std::string_view gameId) const {
    return findPackage(gameId) != nullptr;
}

const CrossPromoPackage* CrossPromoPackages::findPackage(std::string_view gameId) const {
    return Lists::findIf(
        packages_, [gameId](const CrossPromoPackage& package) { return package.gameId == gameId; });
}

void CrossPromoManager::init() {
    // Emptied first, so that a second `init` replaces the list instead of adding to it. An id that
    // the configuration repeats is kept twice and is drawn twice as often.
    availableGames_.clear();
    // Split at commas only: " harbor-light" names no game.
    for (std::string& gameId :
         RemoteConfig::readStringCommaSeparatedArray(RC_KEY, "crossPromoGames")) {
        if (crossPromoPackages_.containsPackage(gameId)) {
            availableGames_.push_back(std::move(gameId));
        }
    }
}

bool CrossPromoManager::canShowPromo() const {
    // At level 5 with nothing shown, 0 < 1 lets the pop-up through; after one `setPromoShown` the
    // test is 1 < 1 and fails.
    return isFeatureEnabled() && LevelManager::currentLevel() >= MIN_LEVEL &&
           thisSessionShown_ < PROMO_PER_SESSION;
}

bool CrossPromoManager::canShowPromoTask() const {
    return isFeatureEnabled() && LevelManager::currentLevel() >= MIN_LEVEL_TASK;
}

std::optional<CrossPromoPackage> CrossPromoManager::getRandomPromoGame() const {
    if (availableGames_.empty()) {
        return std::nullopt;
    }
    // The upper bound is exclusive: two games give position 0 or 1. The check above keeps the
    // range from being empty.
    const std::string& gameId =
        availableGames_[Random::shared().range(0, static_cast<int>(availableGames_.size()))];
    const CrossPromoPackage* package = crossPromoPackages_.findPackage(gameId);
    // Hands out a copy, so a task or route can keep the package without depending on the manager's
    // table.
    return package ? std::optional(*package) : std::nullopt;
}

void CrossPromoManager::openPackage(const CrossPromoPackage& package) const {
    IsPackageInstalled::openPackage(package.applicationPackage);
}

void CrossPromoManager::installPackage(const CrossPromoPackage& package) const {
    IsPackageInstalled::openStore(package.applicationPackage);
}
