#pragma once

#include "analytics/analytics_types.h"
#include "app/scenes/in_game_event_info.h"
#include "catalog/merge_item_quantity.h"
#include "economy/referer.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

/// Where the player stands between two levels.
struct ExperienceLevelInfo {
    /// How full the bar is with that much experience: from 0 to 1, and 1 at the top level.
    float progressAt(int experience) const;

    int currentLevel = 0;
    bool hasNextLevel = false;
    int currentLevelExperience = 0;
    /// 0 at the top level.
    int nextLevelExperience = 0;
};

/// Owns the player's level and experience. Enough experience does not raise the level by itself:
/// it raises `isLevelUp`, and the level-up pop-up calls `upgradePlayerLevel`.
class ExperienceManager : public Manager<ExperienceManager> {
public:
    static bool hasNextLevel(int level);

    void init() override;

    /// 0 until the first record has arrived.
    const IBehaviorSubjectReadonly<int>& currentLevel() const { return currentLevel_; }
    const IBehaviorSubjectReadonly<int>& experience() const { return experience_; }
    const IBehaviorSubjectReadonly<bool>& isLevelUp() const { return isLevelUp_; }

    ExperienceLevelInfo getLevelInfo() const;
    std::vector<MergeItemQuantity> getRewardForCurrentLevel() const;
    bool isCanUpgradeLevel() const;

    void addExperience(int amount, RefererCategory category, GameEconomyAnalyticsType analyticsType,
                       const CurrentEvent& currentEvent = {});
    void subtractExperience(int amount);
    /// Gains one level, if possible, and puts its rewards into the main board's pending content.
    void upgradePlayerLevel();

    void resetExperience();
    void resetLevel();
    void resetExperienceOverflowTime();

private:
    void onPlayerUpdated();

    BehaviorSubject<int> currentLevel_;
    BehaviorSubject<int> experience_;
    BehaviorSubject<bool> isLevelUp_;
};

/// Where the rest of the game reads the player's level.
namespace LevelManager {

/// From 1 to 44; 0 until the first record has arrived.
int currentLevel();

} // namespace LevelManager
