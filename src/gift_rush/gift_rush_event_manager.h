#pragma once

#include "app/scenes/in_game_event_info.h"
#include "backend/pending/pending_action.h"
#include "economy/rewards/table_figure.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "gift_rush/gift_rush_rewards.h"
#include "gift_rush/player_gift_rush_event.h"

#include <memory>

/// Gift Rush: a three-day ladder of seven gifts, claimed in order: free coins, unlimited energy for
/// a video, and two real-money offers chosen by the player's average check. Each window opens six
/// days after the end of the last and closes nine days after it, however late the player comes.
/// Claiming the last gift ends the event at once.
class GiftRushEventManager : public Manager<GiftRushEventManager> {
public:
    static constexpr int64_t EVENT_DURATION = 259'200'000;
    /// Of content/events/gift_rush.json, which the server's count of gifts reads too.
    static constexpr EventTables::Figure<int64_t> INTERVAL_BETWEEN_EVENTS{"gift_rush",
                                                                          "betweenEventsMs"};
    static constexpr int MIN_LEVEL = 4;
    static constexpr int MIN_SESSIONS_COUNT = 2;
    static constexpr int EVENT_DURATION_DAYS = 3;

    /// Builds the ladders, follows the record and plans the reminders.
    void init() override;

    Subject<> signalOnEventStart;
    Subject<> signalOnCurrentStepChanged;
    Subject<> signalOnEventFinished;

    InGameEventInfo eventInfo() const { return {"GiftRushEvent", "GiftRushEvent"}; }
    static bool isFeatureEnabled();
    const PlayerGiftRushEvent& giftRushEvent() const { return giftRushEvent_; }

    bool isEventActive() const;
    /// Whether the current or next window is open.
    bool isEventTime() const;
    bool canStartEvent() const;
    bool tryToStartEvent();
    void startEvent(bool forced = false);
    void forceStartEvent() { startEvent(true); }
    bool canFinishEvent() const;
    bool tryToFinishEvent();

    BackendTime getEventEndTime() const { return giftRushEvent_.giftRushEventEndDate; }
    /// The end of the current window, or of the next one; a forced start ends three days from now.
    BackendTime getEventEndTime(bool forced) const;

    int getCurrentStep() const { return giftRushEvent_.currentStep; }
    bool isCurrentIndex(int index) const { return index == getCurrentStep(); }
    /// From the current step to the last.
    std::vector<int> getListOfAvailableIndexes() const;
    const DailyOffer* getOfferByIndex(int index) const;
    GiftRushOfferPurchaseType getOfferTypeByIndex(int index) const;
    /// None for a free or video gift.
    std::optional<PaymentProductId> getRewardPaymentProductId(int index) const;

    /// Grants a free or video gift.
    void applyBenefit(int index);
    /// After a claim. A paid step moves on by itself when its purchase is granted, wherever that
    /// purchase was finished.
    void goToNextStep();

    void schedulePushNotifications();
    void checkCurrentStepOffer();
    void cancelRVRemindNotification();

    void updateOnBackend(const PlayerGiftRushEvent& record, PendingActionMode mode);

    // For the debug panel
    void restartRewards();
    void setGiftRushPayerGroup(const GiftRushPayerGroup& group);
    const std::vector<GiftRushPayerGroup>& getAllPayerGroupsGameTest() const;

private:
    void onPurchaseConfirmed(const PaymentProductId& product);
    const GiftRushPayerGroup* payerGroup() const;
    int offersCount() const;

    std::unique_ptr<GiftRushRewardsData> giftRushRewards_;
    PlayerGiftRushEvent giftRushEvent_;
};
