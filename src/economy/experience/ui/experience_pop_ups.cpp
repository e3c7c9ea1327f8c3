/*
 * Fills the two experience pop-ups from the experience manager and carries out the level-up from
 * the second. The level stays as it was while the level-up pop-up is shown; a click flies the
 * prizes, then has the manager raise the level, then hides the pop-up.
 */
#include "economy/experience/ui/experience_pop_ups.h"

#include "core/sound/sound_manager.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/experience/level_up_items.h"
#include "framework/patterns/provided.h"

#include <fmt/core.h>

REGISTER_COMPONENT(ExperiencePopUp);
REGISTER_COMPONENT(ExperienceUpgradePopUp);

namespace {

constexpr std::size_t MAX_DISPLAYED_PRIZE_ITEMS = 3;

// The rewards stand in the row of the level being left, the decors belong to the level reached. At
// level 7 this takes the row of 7 and passes 8.
TransactionItems nextLevelRewards() {
    return Provided<ILevelUpItems>::get().shownPrizes(
        ExperienceManager::Instance().getRewardForCurrentLevel(), LevelManager::currentLevel() + 1);
}

} // namespace

void ExperiencePopUp::onFirstFrame() {
    const ExperienceManager& manager = ExperienceManager::Instance();
    const ExperienceLevelInfo info = manager.getLevelInfo();
    levelLabel_->setText(std::to_string(info.currentLevel));
    experienceProgressBar_->setValue(info.progressAt(info.currentLevelExperience));
    states_->setState(info.hasNextLevel ? "NextLevel" : "FinalLevel");
    // The top level has no need and no rewards to show, so the rest is left unfilled.
    if (!info.hasNextLevel) {
        return;
    }

    progressLabel_->setText(
        fmt::format("{0}/{1}", info.currentLevelExperience, info.nextLevelExperience));
    centerText_->setText(
        manager.isCanUpgradeLevel()
            ? Translation::_("Collect more XP to level up. This level gives you:")
            : Translation::_("Collect more XP to level up. The next level will give you:"));
    TransactionItems rewards = nextLevelRewards();
    // Without the minimum, `resize` would pad a shorter list with empty prizes.
    rewards.resize(std::min(rewards.size(), MAX_DISPLAYED_PRIZE_ITEMS));
    prizeHolder_->init(rewards);
}

void ExperienceUpgradePopUp::onFirstFrame() {
    setHideOnBlackOverlayClick(false);
    SoundManager::playEffect("fanfare");
    // The level has not been raised yet, hence the 1 added.
    levelLabel_->setText(std::to_string(LevelManager::currentLevel() + 1));
    prizeHolder_->init(nextLevelRewards());
    levelUpButton_->signalOnClick().AddListener(this, [this] { onClick(); });
}

Task<void> ExperienceUpgradePopUp::onClick() {
    // A second click during the flight would launch the prizes again.
    if (isAnimationStarted_ || hideStarted()) {
        co_return;
    }
    // If the experience was taken back meanwhile, the pop-up just hides.
    if (ExperienceManager::Instance().isCanUpgradeLevel()) {
        // Also makes `tryToClose` refuse until the level-up is done.
        isAnimationStarted_ = true;
        co_await prizeHolder_->launchFlyAnimations();
        // The pop-up may have gone during the wait, so this comes before any member is used again.
        if (isGone()) {
            co_return; // The next scene offers the level again.
        }
        ExperienceManager::Instance().upgradePlayerLevel();
        isAnimationStarted_ = false;
    }
    hideInitiated();
}
