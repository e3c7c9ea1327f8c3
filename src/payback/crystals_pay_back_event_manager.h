#pragma once

#include "app/scenes/in_game_event_info.h"
#include "backend/pending/pending_action.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "payback/crystals_pay_back_event_data.h"

/// Crystals Payback: for a day, every crystal the player spends is counted, and afterwards a share
/// of them comes back, a tenth by default. By default a player gets one such event. The spent
/// crystals are the wallet's balance "crystalsSpent", so that they are counted with the spending
/// itself.
class CrystalsPayBackEventManager : public Manager<CrystalsPayBackEventManager> {
public:
    static constexpr const char* FEATURE_KEY = "payBackEvent";
    static constexpr const char* PAYBACK_BALANCE_KEY = "crystalsSpent";
    static constexpr const char* REPEAT_EVENT_CONFIG = "isEventRepetitive";
    static constexpr const char* EVENT_DURATION_HOURS_CONFIG = "eventDurationHours";
    static constexpr const char* EVENT_INTERVAL_DAYS_CONFIG = "eventIntervalDays";
    static constexpr const char* MIN_LEVEL_CONFIG = "minLevelForFeature";
    static constexpr const char* MIN_CRYSTALS_CONFIG = "minCrystalsForStart";
    static constexpr const char* PART_OF_PAYBACK_CONFIG = "partOfPayback";

    /// Follows the record and counts the crystals spent.
    void init() override;

    Subject<> signalOnEventStart;
    Subject<> signalOnEventFinished;

    static bool isEventRepetitive();
    static int eventDurationHours();
    static int intervalBetweenEventsDays();
    static int minLevel();
    static int crystalsForStart();
    static float partOfPayback();
    static int64_t eventDuration() { return eventDurationHours() * 3'600'000LL; }
    static int64_t intervalBetweenEvents() { return intervalBetweenEventsDays() * 86'400'000LL; }
    InGameEventInfo eventInfo() const { return {"CrystalPayBackEvent", "CrystalPayBackEvent"}; }
    static bool isFeatureEnabled();
    const CrystalsPayBackEventData& eventData() const { return eventData_; }
    static int spentCrystals();
    /// The crystals to pay back: the share of those spent, rounded half to even.
    static int payBack();

    bool isEventActive() const;
    bool isEventTime() const;
    bool canRepeatEvent() const;
    bool canStartEvent() const;
    bool tryToStartEvent();
    void startEvent();
    void forceStartEvent() { startEvent(); }
    bool canFinishEvent() const;
    bool tryToFinishEvent();
    /// The start of the current event, or the earliest of the next.
    BackendTime getEventStartTime(bool forced) const;
    BackendTime getEventEndTime() const {
        return eventData_.paybackEventStartTime + eventDuration();
    }
    /// From 10 crystals on.
    static bool needToCollectReward() { return payBack() > 9; }
    /// The crystals still to spend before a payback is due: 0 once one is, and -1 when no amount
    /// of spending would earn one.
    static int crystalsToSpendForPayback();
    /// Pays the payback out and empties the count.
    void collectReward();
    void addPayback(int crystalsSubtracted);
    void logEventEnd() const;
    void updateOnBackend(const CrystalsPayBackEventData& record, PendingActionMode mode);

private:
    CrystalsPayBackEventData eventData_;
};
