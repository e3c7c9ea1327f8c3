#pragma once

#include "app/events/event_window.h"
#include "app/prizes/transaction_item.h"
#include "app/scenes/in_game_event_info.h"
#include "economy/rewards/transaction_benefit.h"
#include "events/christmas/christmas_event_shop.h"
#include "events/christmas/player_christmas_event.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "framework/time/backend_time.h"

#include <functional>
#include <optional>

/// A reward of the event: the initial gift, or a stage reached by a number of purchases.
struct ChristmasEventReward {
    ChristmasEventReward(int level, int purchasesToReach, TransactionBenefit benefit);

    int level = 0;
    int purchasesToReach = 0;
    TransactionBenefit benefit;
    /// What info widgets show of it: the benefit's own items.
    TransactionItems rewardsToShow;
};

/// The initial gift and the three stages; the last stage is the final reward.
struct ChristmasEventRewards {
    ChristmasEventRewards();

    ChristmasEventReward initialReward;
    std::vector<ChristmasEventReward> eventStageRewards;
};

/// Runs the Christmas event: from its start date for thirty days an eligible player gets a gift of
/// lollipops, earns more from the sled on the main board and spends them in the lollipop shop on
/// the avatar's clothes and room. Every fifth purchase reaches a stage reward; the fifteenth, the
/// last, ends the event for the player. Its state is the player record's, the "lollipop" balance
/// and the clock. A re-login keeps it.
class ChristmasEventManager : public Manager<ChristmasEventManager> {
public:
    static constexpr const char* LOLLIPOP_BALANCE_KEY = "lollipop";
    static constexpr const char* RC_KEY = "christmasEvent";
    static constexpr const char* DECOR_SALE_ID = "ChristmasEventHeroDecorSale";
    static constexpr int64_t DAY = 86'400'000;

    void init() override;

    static bool isFeatureEnabled();
    static InGameEventInfo eventInfo() { return {"ChristmasEvent", "Christmas Event"}; }
    /// The current player's record, which only the record's save changes.
    static const PlayerChristmasEvent& eventStatus();
    static IBehaviorSubjectReadonly<int> lollipopBalance();

    // The calendar

    static BackendTime eventStartTime();
    static CivilTime getEventStartDate();
    static int64_t eventDuration();
    static BackendTime eventEndTime() { return eventWindow().end(); }
    /// From the start date for the remote number of days.
    static EventWindow eventWindow();
    /// Despite its name, the time gone since the start; never below 0.
    static int64_t getEventRemainingTime();

    // Queries

    bool canStartEvent() const;
    /// Outside it nothing shows and lollipops are neither added nor spent. Notes the event's end in
    /// the record, once.
    bool isEventActive() const;
    /// This December's: a gift of an earlier one, whose end was found, no longer counts.
    bool isInitialRewardObtained() const;
    const std::vector<int>& obtainedRewards() const { return eventStatus().obtainedRewards; }
    int numberOfPurchases() const;
    bool isFinalRewardObtained() const;
    /// 0 to 1; 0 outside the event.
    float getEventProgress() const;
    const std::vector<Ref<ChristmasOfferItem>>& shopOffers() const { return eventShop_.offers; }
    const ChristmasEventShop& eventShop() const { return eventShop_; }
    const ChristmasEventRewards& eventReward() const { return eventReward_; }
    /// The earliest stage reached and not yet granted.
    std::optional<ChristmasEventReward> checkForRewards() const;
    /// Whether the event's pop-up may open by itself: on every visit while something is
    /// affordable, and once a process otherwise.
    bool canShowPopUp();

    // Commands

    void addLollipop(int lollipopsToAdd);
    void addLollipopFromTableEvent();
    /// What each fulfilled request of the sled brings.
    static int lollipopsForOneTaskDone() {
        return remoteInt("numberOfLollipopsForOneTaskDone", 10);
    }
    /// Spends them and saves the record; false, with nothing changed, when it cannot.
    bool spendLollipop(int price);
    /// Spends the price, saves the purchase and grants the offer. The stage reward that this
    /// purchase reached, if any, is left for the pop-up to show and grant.
    bool tryToPurchaseChristmasOfferItem(ChristmasOfferItem& offerItem,
                                         std::optional<ChristmasEventReward>& newObtainedReward);
    void getEventStageReward(const ChristmasEventReward& stageReward);
    void getInitialReward();
    /// Lets the main board place the sled again.
    static void resetTableEventGeneratorsCheck();
    static void updateEventOnBackend();
    /// Notes that the event's end was reported, with the next delivery.
    static void sendAnalyticsData();
    /// The developer panel's fresh start: record, shop, lessons, decor sale and balance.
    void resetEvent();

private:
    /// Changes a copy of the record and saves it at once, which puts the copy in place.
    static void changeEvent(const std::function<void(PlayerChristmasEvent&)>& change);
    static void addLollipopBalance(int value);
    static int remoteInt(const char* key, int fallback);
    static int currentLollipops();

    ChristmasEventRewards eventReward_;
    ChristmasEventShop eventShop_;
    /// In memory only: the pop-up has opened once although nothing was affordable.
    bool popupWasShown_ = false;
};
