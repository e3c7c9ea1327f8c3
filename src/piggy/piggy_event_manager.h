#pragma once

#include "app/scenes/in_game_event_info.h"
#include "catalog/merge_item_quantity.h"
#include "economy/rewards/benefit_processor.h"
#include "economy/rewards/table_figure.h"
#include "framework/bootstrap/payment_product_id.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "piggy/player_piggy_event.h"
#include "platform/base/named_enum.h"

#include <optional>
#include <vector>

/// A free prize of the bank, given once the bank holds that many crystals.
struct PiggyBankFreePrize {
    int requiredPiggyCrystals = 0;
    std::vector<MergeItemQuantity> prizeItems;
};

/// What a bank of one stage holds, costs and gives.
struct EventStageData {
    /// Merges for each crystal that drops into the bank.
    int autoCollectStep = 0;
    /// The product of the price and of the crystals' grant.
    std::string productId;
    int bankMinCrystals = 0;
    int bankMaxCrystals = 0;
    int64_t duration = 0;
    /// Banks left unbought in a row after which the next one is a stage down.
    int maxIgnored = 0;
    PaymentProductId paymentProductId;
    std::vector<PiggyBankFreePrize> eventRewards;
};

/// One of the three stages of the bank. A bought bank moves the next one up, a run of banks left
/// unbought moves it down.
class PiggyEventStage {
public:
    /// An index outside the table gives the first stage.
    explicit PiggyEventStage(int stage = 0);

    const EventStageData& data() const { return eventStages_[static_cast<size_t>(id_)]; }
    int id() const { return id_; }
    void incrementStage();
    void decrementStage();
    PiggyEventStage& operator++() {
        incrementStage();
        return *this;
    }
    PiggyEventStage& operator--() {
        decrementStage();
        return *this;
    }
    explicit operator int() const { return id_; }

private:
    std::vector<EventStageData> eventStages_;
    int id_ = 0;
};

NAMED_ENUM(PiggyBankAnalyticsEvents, EventStart, EnoughCoinsReached, BecameFullBank, BuyOutPressed,
           BuyOutSuccess);
NAMED_ENUM(BuyoutType, FirstBuyout, AdditionalBuyout);

namespace PiggyBankAnalytics {
void logPiggyBankEvent(PiggyBankAnalyticsEvents event);
}

/// Runs the Gems Bank: every few merges on the main board drop a crystal into it, three free prizes
/// unlock as it fills, and from its minimum it can be bought for a real-money product; the bought
/// crystals are then paid by the bank's pop-up, once for the bought unit of "piggyBank". After a
/// bank ends, by buyout or by time, the next starts three days later at the earliest. Its state is
/// the player record's, the two balances and the clock.
class PiggyEventManager : public Manager<PiggyEventManager> {
public:
    static constexpr const char* BALANCE_PASS = "piggyBank";
    static constexpr const char* BALANCE_STEP = "piggyStep";
    static constexpr int CRYSTALS_TO_CONSUME = 1;
    static constexpr const char* RC_KEY = "piggyEvent";
    static constexpr int64_t PIGGY_EVENT_INTERVAL = 72LL * 3'600'000;
    static constexpr int PIGGY_EVENT_LAST_TRANSACTIONS_CHECK = 5;
    static constexpr int PIGGY_EVENT_LAST_TRANSACTIONS_MAX_LIMIT = 10;
    static constexpr EventTables::Figure<float> PIGGY_SPECIAL_OFFER_CRYSTALS_MULTIPLIER{
        "gems_bank", "specialOfferMultiplier"};
    static constexpr int MAX_BUYOUT = 1;

    void init() override;

    Subject<> onPiggyEventFinished;
    /// The bank's crystals, as the record has them.
    const IBehaviorSubjectReadonly<int>& piggyCrystals() const { return piggyCrystals_; }
    const PiggyEventStage& currentStage() const { return currentStage_; }

    // The record and the stage

    static const PlayerPiggyEvent& eventStatus();
    BackendTime piggyEventStart() const { return eventStatus().piggyStart; }
    BackendTime piggyEventEnd() const;
    BackendTime piggyEventWaitingModeEnd() const { return piggyEventEnd() + PIGGY_EVENT_INTERVAL; }
    bool isSpecialOfferBought() const { return eventStatus().isSpecialOfferBought; }
    static bool isFeatureEnabled();
    int collectCrystalStep() const { return currentStage_.data().autoCollectStep; }
    int minCrystals() const { return currentStage_.data().bankMinCrystals; }
    int maxCrystals() const { return currentStage_.data().bankMaxCrystals; }
    const PaymentProductId& paymentProductId() const {
        return currentStage_.data().paymentProductId;
    }
    const std::vector<PiggyBankFreePrize>& piggyBankFreePrizes() const {
        return currentStage_.data().eventRewards;
    }
    static int piggyPass();
    static int piggySteps();
    InGameEventInfo eventInfo() const;

    // Queries

    bool isPiggyEventActive() const;
    static int64_t getEventRemainingTime(BackendTime endTime);
    bool isPiggyEventWaitingMode() const;
    BackendTime getNextPiggyEventStart() const;
    bool canStartPiggyEvent() const;
    float getPiggyEventProgress() const;
    bool hasEnoughPiggyCoins() const { return eventStatus().piggyCoins >= minCrystals(); }
    bool hasMaximumPiggyCoins() const { return eventStatus().piggyCoins >= maxCrystals(); }
    int getRemainingCoinsToFullBank() const;
    /// A bought bank waits to be paid.
    bool hasValidPendingReward() const { return piggyPass() >= 1 && hasEnoughPiggyCoins(); }
    /// The special offer was bought and its crystals wait to be paid.
    bool isSpecialReward() const;
    bool isMaxBuyoutCount() const { return piggySteps() > 0; }
    BuyoutType convertStepsToBuyout() const;
    static bool isPaymentMade();
    bool isPreviousEventBought() const;
    std::vector<int> getCrystalsFromStage() const;
    std::vector<int> getFreePrizesIdsToClaim() const;
    bool hasFreePrizesToClaim() const { return !getFreePrizesIdsToClaim().empty(); }
    bool isRewardClaimed(int index) const { return index < eventStatus().nextFreePrizeId; }
    /// None past the list.
    const std::vector<MergeItemQuantity>* getFreePrizeItems(int index) const;
    int getCrystalsAmountForSpecialOffer() const;
    /// How much cheaper the special offer is than crystals in the store, in percent.
    int getDiscountPercent() const;
    int getHoursRemaining() const;
    /// `uncountedMerges` are made and not yet in the player's count, as in the merge's own signal.
    bool canCollectCrystal(int uncountedMerges = 0) const;
    /// A purchase that brings one bought bank shows no confirmation: the bank's pop-up pays it.
    std::optional<PaymentConfirmationInfo> getPiggyBankConfirmationInfo() const;
    /// Whether the board has yet to take the last bank's items away; asking clears it.
    bool isPiggyItemsExpired();

    // Commands

    void startPiggyEvent();
    void setEventStage();
    void addPiggyCrystals(int coinsToAdd);
    void setCrystalCollected(int uncountedMerges = 0);
    /// Runs `collect`, which adds the crystal that the merges up to now have earned, and counts
    /// those merges in the same update of the record; by themselves if `collect` added nothing.
    void collectCrystalForMerges(int uncountedMerges, const Callback<void()>& collect);
    void giveReward(int index);
    void setPiggyBankAsBought();
    void collectCrystalsForEvent(int crystalsCount);
    void setSpecialOfferAsBought();
    void setSpecialRewardAsCollected();
    void setBuyoutRewardAsCollected();
    void finishPiggyEvent();
    static void updatePiggyEventOnBackend(const PlayerPiggyEvent& piggyEvent);
    void schedulePiggyBankNotifications() const;
    void schedulePiggyBankLastSessionNotification() const;

private:
    static int mergesCount();

    BehaviorSubject<int> piggyCrystals_{0};
    PiggyEventStage currentStage_;
    /// Set while `collectCrystalForMerges` runs, until the crystals' update counts them.
    std::optional<int> mergesToCount_;
};
