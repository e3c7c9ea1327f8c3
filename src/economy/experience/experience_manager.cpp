/*
 * Turns gains, losses and level-ups into new pairs of level and experience, and mirrors the player
 * record into subjects for the rest of the game. Changes start from the stored record and leave as
 * save actions; the subjects move only when a player update comes in. A level-up spends what the
 * level takes, hands over its rewards and keeps the surplus. Analytics is told when the experience
 * runs far beyond the need.
 */
#include "economy/experience/experience_manager.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "economy/experience/experience_actions.h"
#include "economy/experience/experience_levels.h"
#include "economy/experience/level_up_items.h"
#include "economy/rewards/transaction_benefit.h"
#include "framework/patterns/provided.h"
#include "platform/base/arithmetic.h"

namespace {

// Returns a copy, so callers can change it freely and the record stays as it is until the save
// action runs.
PlayerExperience stored() {
    return *LocalApi::Instance().currentPlayer()->experienceInfo;
}

void saveOnBackend(PlayerExperience info) {
    ApiPendingActions::Instance().addAction(makeRef<ExperienceSaveAction>(info));
}

int neededAt(int level) {
    return ExperienceLevels::getInfoAboutLevel(level).experience;
}

// The first test is needed because the top level has an empty row: its need of 0 would otherwise
// let any experience pass.
bool canLevelUp(PlayerExperience info) {
    return ExperienceManager::hasNextLevel(info.level) && info.experience >= neededAt(info.level);
}

/// The player holds half as much again as the level-up takes.
bool overflows(PlayerExperience info) {
    // With a need of 100 the limit is 150: 150 points do not overflow yet, 151 do.
    const auto need = static_cast<float>(neededAt(info.level));
    return need * 0.5f + need < static_cast<float>(info.experience);
}

// Expects the total after the gain. Nothing is sent without user info, while an overflow time is
// set, or when the overflow level on hand is already this one.
void noteFirstOverflow(PlayerExperience info) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    const Ref<AccumulatedUserInfo> user = analytics.userInfo();
    if (user && overflows(info) && !user->experienceOverflowTime.isTimeSet() &&
        user->experienceOverflowLevel != info.level) {
        analytics.logExperienceOverflow(BackendTime::BackendNow(), info.level);
    }
}

} // namespace

float ExperienceLevelInfo::progressAt(int experience) const {
    // Also avoids a division by the top level's need of 0.
    if (!hasNextLevel) {
        return 1;
    }
    // Experience can exceed the need until the player takes the level-up, so 130 of 100 still
    // gives 1.
    return Math::clamp01(static_cast<float>(experience) / static_cast<float>(nextLevelExperience));
}

bool ExperienceManager::hasNextLevel(int level) {
    return ExperienceLevels::containsLevel(level);
}

void ExperienceManager::init() {
    LocalApi::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                                {this, [this] { onPlayerUpdated(); }});
}

ExperienceLevelInfo ExperienceManager::getLevelInfo() const {
    const int level = currentLevel_.value();
    return {level, hasNextLevel(level), experience_.value(), neededAt(level)};
}

std::vector<MergeItemQuantity> ExperienceManager::getRewardForCurrentLevel() const {
    return ExperienceLevels::getInfoAboutLevel(currentLevel_.value()).rewards;
}

bool ExperienceManager::isCanUpgradeLevel() const {
    return canLevelUp({currentLevel_.value(), experience_.value()});
}

void ExperienceManager::addExperience(int amount, RefererCategory category,
                                      GameEconomyAnalyticsType analyticsType,
                                      const CurrentEvent& currentEvent) {
    // Zero and negative amounts cause neither a save nor an analytics event; losses go through
    // `subtractExperience`.
    if (amount < 1) {
        return;
    }
    PlayerExperience info = stored();
    info.experience += amount;
    noteFirstOverflow(info);
    saveOnBackend(info);
    AnalyticsManager::Instance().logGameEconomyEvent(analyticsType, GameEconomyType::Earned,
                                                     PaymentCurrency::Experience, amount, category,
                                                     currentEvent, "");
}

void ExperienceManager::subtractExperience(int amount) {
    // Stops at 0 and never takes a level back: 30 points less 50 leave 0 at the same level.
    saveOnBackend({stored().level, std::max(stored().experience - amount, 0)});
}

void ExperienceManager::upgradePlayerLevel() {
    if (!isCanUpgradeLevel()) {
        return;
    }
    // Both price and rewards belong to the level being left, so they are read before the save.
    // Leaving a level that takes 100 with 130 points gives the next level with 30.
    const ExperienceOneLevel left = ExperienceLevels::getInfoAboutLevel(stored().level);
    const PlayerExperience reached{stored().level + 1, stored().experience - left.experience};
    Provided<ILevelUpItems>::get().giveToMainBoard(left.rewards);

    AnalyticsManager& analytics = AnalyticsManager::Instance();
    // A large surplus can overflow the next level at once: 400 points less 100 leave 300, above
    // the limit of 225 for a need of 150.
    if (overflows(reached)) {
        analytics.logExperienceOverflow(BackendTime::BackendNow(), reached.level);
    } else {
        analytics.logExperienceOverflow(BackendTime::Unknown, 0);
    }
    saveOnBackend(reached);
    analytics.logExperienceLevelUp(
        reached.level,
        TransactionBenefit::mergeItemBenefit(BonusGiftExtensions::MAIN_TABLE_ID, left.rewards));
}

void ExperienceManager::resetExperience() {
    saveOnBackend({stored().level, 0});
}

// The experience stays, so a large amount can make the next level-up due at once.
void ExperienceManager::resetLevel() {
    saveOnBackend({1, stored().experience});
}

void ExperienceManager::resetExperienceOverflowTime() {
    AnalyticsManager::Instance().logExperienceOverflow(BackendTime::Unknown, currentLevel_.value());
}

void ExperienceManager::onPlayerUpdated() {
    // Read anew for each, since a subscriber of one may change the record.
    experience_.setValue(stored().experience);
    // Subscribers of the experience have run by now and saw the new points against the old level.
    // After a level-up from 120 of 100 they read 20 while the level had not moved yet.
    currentLevel_.setValue(stored().level);
    // Comes last because its subscribers go on to the level-up pop-up, which reads the two
    // subjects set above.
    isLevelUp_.setValue(canLevelUp(stored()));
}

int LevelManager::currentLevel() {
    return ExperienceManager::Instance().currentLevel().value();
}
