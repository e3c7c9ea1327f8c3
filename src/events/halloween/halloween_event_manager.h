#pragma once

#include "app/events/event_window.h"
#include "app/prizes/transaction_item.h"
#include "app/scenes/in_game_event_info.h"
#include "core/callbacks/signal.h"
#include "economy/rewards/transaction_benefit.h"
#include "events/halloween/halloween_store_offer.h"
#include "events/halloween/player_halloween_event.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/named_enum.h"

#include <optional>
#include <vector>

/// One stage of the bag: reached at so many candies, it grants a bundle of the avatar's decor.
struct HalloweenEventStageReward {
    /// 1 to 5, as the record's lists hold it.
    int level = 0;
    int candiesToReach = 0;
    TransactionBenefit benefit;
    /// The first few decors of the bundle.
    TransactionBenefit shownBenefit;

    /// What the pop-ups show for the stage.
    TransactionItems rewardsToShow() const;
};

/// The five stages, the initial gift and what the candy bag adds.
class HalloweenEventRewards {
public:
    HalloweenEventRewards();

    const std::vector<HalloweenEventStageReward>& eventStageRewards() const { return stages_; }
    const TransactionBenefit& initialReward() const { return initialReward_; }
    static TransactionBenefit candyBagOfferReward();

private:
    std::vector<HalloweenEventStageReward> stages_;
    TransactionBenefit initialReward_;
};

NAMED_ENUM(HalloweenAnalyticsEvents, CandiesObtainedToEndOfEvent, WhatMilestoneWasObtained,
           FillTheBagOfferBought);

namespace HalloweenEventAnalytics {
inline constexpr const char* HALLOWEEN_EVENT = "Halloween event";
void logCandiesObtainedEvent(int candies);
void logWhatMilestoneWasObtainedEvent(int milestone);
void logFillTheBagOfferBoughtEvent(int milestone);
} // namespace HalloweenEventAnalytics

/// Runs Halloween on the main board: candies from the event's bags fill a bag of 350, and five
/// stages along it grant the avatar's decor. It begins with a gift and ends 18 days after its
/// start, which the remote configuration moves ("halloweenEvent"/"startDate"). A real-money candy
/// bag fills the bag at once. Its state is the player record's and the balance "candyBagOffer".
class HalloweenEventManager : public Manager<HalloweenEventManager> {
public:
    static constexpr int MAX_CANDIES_TO_GET = 350;
    static constexpr std::int64_t EVENT_DURATION = 1'555'200'000;
    static constexpr int HALLOWEEN_EVENT_MIN_XP_LEVEL = 7;
    static constexpr int HALLOWEEN_EVENT_MIN_SESSION = 2;
    static constexpr int MAX_REWARD_TO_SHOW = 6;
    static constexpr const char* CANDY_BAG_OFFER_PASS = "candyBagOffer";
    static constexpr const char* RC_KEY = "halloweenEvent";

    void init() override;

    /// The record's candies, for the screens.
    const IBehaviorSubjectReadonly<int>& candies() const { return candies_; }
    SignalVoid onCandyBagOfferObtained;
    const HalloweenStoreOffer& storeOffer() const { return storeOffer_; }
    const HalloweenEventRewards& eventRewards() const { return eventRewards_; }
    const InGameEventInfo& eventInfo() const { return eventInfo_; }
    /// The event pop-up was opened by its route in this process.
    bool candyBagPopupShowed = false;

    // The schedule

    static bool isFeatureEnabled();
    /// Also logs the end of the event, once, when it is over.
    bool isHalloweenEventActive();
    bool canStartHalloweenEvent() const;
    /// The time since the start; 0 before it and with the feature off.
    std::int64_t getEventRemainingTime() const;
    static BackendTime eventStartTime();
    static BackendTime endEventTime() { return eventWindow().end(); }
    static EventWindow eventWindow() { return {eventStartTime(), EVENT_DURATION}; }

    // The record

    static const PlayerHalloweenEvent& eventStatus();
    /// In the order of the stage table.
    std::vector<HalloweenEventStageReward> obtainedRewards() const;
    std::vector<HalloweenEventStageReward> pendingRewards() const;
    bool isInitialRewardObtained() const { return eventStatus().initialRewardObtained; }
    bool isCandyBagOfferObtained() const { return eventStatus().candyBagOfferObtained; }
    bool havePendingRewards() const { return !eventStatus().pendingRewards.empty(); }
    static bool haveCandyBagOfferBalance();
    bool isMaxCandiesReached() const { return candies_.value() >= MAX_CANDIES_TO_GET; }
    bool allRewardsObtained() const;
    /// One offer of the store a device day may be paid with a video.
    bool canWatchRvForReward() const;
    float getEventProgress();
    TransactionItems getPendingRewardsToShow(int maxNumber) const;

    // Changes, each saved

    void addCandies(int candiesToAdd);
    void fillTheBag();
    /// Grants every pending stage; none when nothing is pending.
    std::optional<TransactionItems> getRewards();
    void getInitialReward();
    /// Grants the candy bag once for a unit of "candyBagOffer"; none without one.
    std::optional<TransactionItems> getCandyBagOfferReward();
    void setRvRewardTime();
    void sendAnalyticsData();
    void resetEvent();
    static void resetTableEventGeneratorsCheck();

private:
    static void checkForRewards(PlayerHalloweenEvent& status);
    void reachReward(PlayerHalloweenEvent& status, const HalloweenEventStageReward& stage) const;
    void grant(const TransactionBenefit& benefit, std::string productId = {}) const;
    std::vector<HalloweenEventStageReward> stagesIn(const std::vector<int>& levels) const;
    static void updateHalloweenEventOnBackend(const PlayerHalloweenEvent& status);

    BehaviorSubject<int> candies_{0};
    HalloweenStoreOffer storeOffer_;
    HalloweenEventRewards eventRewards_;
    InGameEventInfo eventInfo_{"HalloweenEvent", "Halloween Event"};
};
