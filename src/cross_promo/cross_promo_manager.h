#pragma once

#include "core/util/is_package_installed.h"
#include "framework/patterns/manager.h"

#include <string>
#include <vector>

struct CrossPromoGameAssets;

/// One of the maker's other games that the game can point its players to.
struct CrossPromoPackage {
    /// Names it in the remote configuration, as a task and for analytics.
    std::string gameId;
    /// Shown as it is, untranslated.
    std::string gameName;
    ApplicationPackage applicationPackage;

    /// Its pictures.
    const CrossPromoGameAssets& assets() const;
    bool isAppInstalled() const;
};

/// The games that the game can promote, in their order.
class CrossPromoPackages {
public:
    CrossPromoPackages();

    const std::vector<CrossPromoPackage>& packages() const { return packages_; }
    bool containsPackage(std::string_view gameId) const;
    /// The first with that id, or null.
    const CrossPromoPackage* findPackage(std::string_view gameId) const;

private:
    std::vector<CrossPromoPackage> packages_;
};

/// Which of the maker's games are promoted now, as the remote configuration names them: it draws
/// one at random, shows the pop-up once a log-in from level 5 and the task from level 4, and opens
/// the game or its store page.
class CrossPromoManager : public Manager<CrossPromoManager> {
public:
    static constexpr const char* RC_KEY = "crossPromo";
    static constexpr int MIN_LEVEL = 5;
    static constexpr int MIN_LEVEL_TASK = 4;
    static constexpr int PROMO_PER_SESSION = 1;

    void init() override;

    bool isFeatureEnabled() const { return !availableGames_.empty(); }
    bool canShowPromo() const;
    bool canShowPromoTask() const;
    void setPromoShown() { ++thisSessionShown_; }
    /// Null when no game is promoted.
    std::optional<CrossPromoPackage> getRandomPromoGame() const;
    /// Starts the installed game; nothing happens when it is not installed.
    void openPackage(const CrossPromoPackage& package) const;
    /// Its install link, or else its store page.
    void installPackage(const CrossPromoPackage& package) const;

    const std::vector<std::string>& availableGames() const { return availableGames_; }
    const CrossPromoPackages& crossPromoPackages() const { return crossPromoPackages_; }

private:
    CrossPromoPackages crossPromoPackages_;
    std::vector<std::string> availableGames_;
    int thisSessionShown_ = 0;
};
