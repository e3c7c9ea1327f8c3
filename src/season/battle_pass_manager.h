#pragma once

#include "economy/rewards/table_figure.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "season/battle_pass_seasons.h"
#include "season/player_battle_pass.h"

#include <functional>
#include <map>
#include <optional>

struct EventWindow;

/// The state of a reward of the season pass.
NAMED_ENUM(BattlePassState, Available = -1, ReadyToTake = 0, Taken = 1);

/// Runs the monthly season pass: picks and starts the season of the calendar, counts its points
/// from the player's merges, tells which rewards are ready, pays them and the grand and daily
/// prizes, activates a bought Gold pass, and stops the season when its time is up. All of its state
/// is in the player record, but for the season objects and whether the pop-up showed in this run.
class BattlePassManager : public Manager<BattlePassManager> {
public:
    static constexpr const char* BALANCE_ID_BATTLE_PASS = "battlePassGold";
    static constexpr const char* BATTLE_PASS_EXTRA_ENERGY_ID = "battlePass";
    static constexpr int MERGES_FOR_GRAND_PRIZE = 500;
    /// Of content/events/season_pass.json, which the server's bound of energy reads too.
    static constexpr EventTables::Figure<int> MAX_ENERGY_GOLD_GIFT{"season_pass",
                                                                   "goldPassExtraEnergy"};

    BattlePassManager();

    void init() override;
    static bool isFeatureEnabled();

    Subject<> signalOnBattlePassStart;
    Subject<> signalOnBattlePassFinish;
    /// The rewards ready to be taken, for the sticker's badge.
    const IBehaviorSubjectReadonly<int>& readyToTakeRewards() const { return readyToTakeRewards_; }

    // Seasons

    /// Null for an id that no season has.
    Ref<BattlePassSeason> getOrCreateEvent(const std::string& eventId);
    const BattlePassSeasonFactory* getFactory(std::string_view eventId) const;
    std::vector<std::string> getBattlePassEventIds() const;
    bool isBattlePassActive() const;
    Ref<BattlePassSeason> getActiveBattlePassEvent() const;
    /// The record's status of the last started season, or none.
    static const BattlePassStatus* activeStatus();

    // Points and stages

    int getMergesMadeForEvent() const;
    int getCurrentStage() const;
    int getRewardQuantity() const;
    const BattlePassRewardsInfo* getBattlePassRewardInfo(int id) const;
    int getPointRequiredById(int id) const;
    /// The points from the start to the end of the stage.
    int getNeededPointsForStage(int stage) const;
    bool isEnoughPoints(int stage) const;
    bool isBattlePassDone() const;
    bool isGrandPrizeStage() const { return isBattlePassDone(); }
    int getActivePointProgressBar() const;
    int getMergesForGrandPrize() const;
    bool isGrandPrizeReadyToTake() const;
    BattlePassState getBattlePassButtonStatePassFree(int id) const;
    BattlePassState getBattlePassButtonStatePassRoyal(int id) const;
    bool isRoyalActive() const;
    BackendTime getEnd() const;
    bool isBattlePassTimeEnded() const;
    bool canGiveDailyPrize() const;

    // The pop-up

    bool shouldAutoShow() const { return !shownOnStart_ && readyToTakeRewards_.value() > 0; }
    void onPopUpShown() { shownOnStart_ = true; }
    bool isOnceOpened() const;
    void activateFirstTimeOpening();

    // Milestones

    const BattlePassMilestone* getMilestoneStatus(int milestoneStage) const;
    std::vector<const BattlePassRewardsInfo*> getMilestoneStages() const;
    std::vector<const BattlePassRewardsInfo*> getUnselectedMilestoneStages() const;
    void selectMilestonePrize(int milestoneStage, int milestoneVariant);

    // Changes

    /// Starts the first season of the calendar that may start now; null when none may.
    Ref<BattlePassSeason> startNewBattlePass();
    /// Without any check.
    void forceStartNewBattlePass(const std::string& eventId);
    /// Pays what was reached and not taken, and records the season finished. Returns what it paid,
    /// or nothing.
    std::optional<TransactionBenefit> stopActiveBattlePass();
    void givePrize(const TransactionBenefit& benefit, int stage, bool isRoyal);
    void giveMilestonePrize(const TransactionBenefit& benefit, int milestoneStage, bool isRoyal);
    void giveDailyPrize(const TransactionBenefit& benefit);
    void giveGrandPrize(const TransactionBenefit& benefit);
    TransactionBenefit getRandomGrandPrize() const;
    void setGoldenPassBought();
    /// Takes a bought Gold pass from the balance, but only while a season runs to hold it.
    void tryToActivateGoldPass();
    void addMaxEnergyIfNeeded();
    void updatePinStatus();
    void scheduleBattlePassNotifications();

    // For testing

    void skipBattlePassTimeTest();
    void finishNextStageTest();

private:
    void onPlayerUpdated();
    static void saveStatus(const BattlePassStatus& status);
    /// Changes a copy of the season's status and saves it, which puts the copy in place; nothing
    /// without a season.
    static void changeStatus(const std::function<void(BattlePassStatus&)>& change);
    bool canStart(const BattlePassSeasonFactory& factory) const;
    /// The running season's days, once the server's time is known.
    std::optional<EventWindow> seasonWindow() const;
    const BattlePassSeasonFactory* chooseNextBattlePass() const;
    const std::vector<BattlePassRewardsInfo>& stages() const;

    std::vector<BattlePassSeasonFactory> eventsFactories_;
    std::map<std::string, Ref<BattlePassSeason>, std::less<>> battlePassCache_;
    Ref<BattlePassSeason> activeBattlePass_;
    BehaviorSubject<int> readyToTakeRewards_{0};
    bool shownOnStart_ = false;
};
