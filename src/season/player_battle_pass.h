#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

#include <optional>
#include <string>
#include <vector>

/// The player's choice on a milestone stage, a stage that offers reward variants.
struct BattlePassMilestone {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The stage's 0-based position in the season's table.
    int milestoneStage = 0;
    /// Index in that stage's variants.
    int selectedVariant = 0;
    /// The chosen variant has been paid.
    bool claimed = false;
};

/// One season that was started, running or not. The stage and the progress are counted from the
/// merges, so `currentStage` and `activePointProgressBar` stay as the start wrote them.
struct BattlePassStatus {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    bool hasPrize(int stage, bool isRoyal) const;
    /// The entry of that stage, or none.
    BattlePassMilestone* findMilestone(int stage);
    const BattlePassMilestone* findMilestone(int stage) const;

    /// Empty until a season is started.
    std::string eventId;
    bool isActive = false;
    BackendTime startTime;
    int currentStage = 0;
    int activePointProgressBar = 0;
    /// The Gold pass is active for this season.
    bool isRoyalPassBought = false;
    bool isFirstTimeOpened = false;
    /// Stages whose free reward was paid.
    std::vector<int> prizesGot;
    /// Stages whose Gold reward was paid; stage 0 counts from the Gold pass's activation.
    std::vector<int> prizesGotGold;
    /// The lifetime merge counter at the start; the season's points count from it.
    int startMergesAmount = 0;
    int grandPrizeTaken = 0;
    BackendTime dailyPrizeTakenTime;
    /// At most one entry a stage.
    std::vector<BattlePassMilestone> milestones;
};

/// A season that was finished. Its id never starts again.
struct BattlePassPastEvent {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string pastBattlePassId;
    BackendTime finishedTime = BackendTime::Unknown;
};

/// The season pass's part of the events' record, "battlePassEvent". The client never writes it as a
/// whole: the status and the finished seasons each go through an action of their own.
struct PlayerBattlePass {
    void fromJSON(const JSONObject& json);

    bool isFinished(std::string_view eventId) const;

    /// In the order of finishing.
    std::vector<BattlePassPastEvent> finishedEvents;
    /// None while the record has no season pass at all; a fresh, inactive status when the part
    /// exists without one.
    std::optional<BattlePassStatus> activeBattlePass;
};

/// Saves the running season's status. Statuses of the same season stay queued in order; one of
/// another season drops them.
class BattlePassSetStatus final : public PendingAction {
public:
    explicit BattlePassSetStatus(BattlePassStatus status) : status_(std::move(status)) {}

    std::string_view actionId() const override { return "battle-pass.set-status"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction& old) const override;

    const BattlePassStatus& status() const { return status_; }

private:
    BattlePassStatus status_;
};

/// Saves the whole list of finished seasons.
class BattlePassFinishEvent final : public PendingAction {
public:
    explicit BattlePassFinishEvent(std::vector<BattlePassPastEvent> finishedEvents)
        : finishedEvents_(std::move(finishedEvents)) {}

    std::string_view actionId() const override { return "battle-pass.finish-event"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;

private:
    std::vector<BattlePassPastEvent> finishedEvents_;
};
