/*
 * Keeps the rules of a bank that fills with crystals from merges, is bought or runs out, and then
 * starts again at a higher, lower or equal stage. Little state is held here: queries read the
 * player's record, two balances and the backend clock, while currentStage_ supplies the limits,
 * steps and prizes. A command copies the record, changes the copy and hands it to
 * updatePiggyEventOnBackend. Starting a bank picks the stage from the outcome of the last one, so
 * that has to happen before the record is reset.
 */
#include "piggy/piggy_event_manager.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/delta_dna_analytics.h"
#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "app/events/merge_game_event.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/product_id.h"
#include "economy/rewards/event_tables.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/callback.h"
#include "services/analytics/statistics2.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace {

// Durations here are in milliseconds.
constexpr int64_t DAY = 24LL * 3'600'000;
constexpr int64_t HOUR = 3'600'000;
// The rate by which getDiscountPercent turns crystals into a price to compare with.
constexpr int CRYSTALS_PER_DOLLAR = 50;

/// Merges for each crystal, from the remote configuration; a missing key or 0 gives the default.
int collectStep(const char* key, int fallback) {
    const int step = RemoteConfig::getInt(PiggyEventManager::RC_KEY, key, fallback);
    // With a step of 0 canCollectCrystal would hold without a single new merge.
    return step == 0 ? fallback : step;
}

/// The stages of content/events/gems_bank.json, with the steps that the remote configuration sets.
std::vector<EventStageData> stageTable() {
    const JSONObject& table = EventTables::file("gems_bank");
    const std::string prize = table.get<std::string>("freePrize");
    std::vector<EventStageData> stages;
    // The order of the rows is the order of the stages: a row's position is the id that the record
    // stores.
    for (const JSONObject& row : table.get<std::vector<JSONObject>>("stages")) {
        EventStageData& stage = stages.emplace_back();
        stage.autoCollectStep =
            collectStep(row.get<std::string>("collectStepKey").c_str(), row.getInt("collectStep"));
        stage.productId = row.get<std::string>("product");
        stage.bankMinCrystals = row.getInt("minCrystals");
        stage.bankMaxCrystals = row.getInt("maxCrystals");
        stage.duration = row.getInt("days") * DAY;
        stage.maxIgnored = row.getInt("maxIgnored");
        stage.paymentProductId = {stage.productId, row.get<std::string>("childProduct")};
        // Each threshold gives one unit of the same item, and its position in the list is the
        // prize's id.
        for (const int crystals : row.readArrayInt("freePrizesAt")) {
            stage.eventRewards.push_back({crystals, {{prize, 1}}});
        }
    }
    return stages;
}

int balance(const char* name) {
    return BalancesManager::Instance().getBalance(name).value();
}

StatisticsParameters withHoursRemaining(const PiggyEventManager& manager) {
    return {{"remained_time", manager.getHoursRemaining()}};
}

} // namespace

void PiggyBankAnalytics::logPiggyBankEvent(PiggyBankAnalyticsEvents event) {
    Statistics2::logEvent("Piggy Bank Event", {{"name", enumName(event)}});
}

// The stage

PiggyEventStage::PiggyEventStage(int stage) : eventStages_(stageTable()) {
    // The table is built before this check, which needs its size. It is read once for each object
    // constructed from an index, so a step changed in the remote configuration takes effect with
    // the next such object; moving up or down keeps the table.
    id_ = stage >= 0 && stage < static_cast<int>(eventStages_.size()) ? stage : 0;
}

void PiggyEventStage::incrementStage() {
    // The last stage stays where it is, as does the first one on the way down.
    id_ = std::min(id_ + 1, static_cast<int>(eventStages_.size()) - 1);
}

void PiggyEventStage::decrementStage() {
    id_ = std::max(id_ - 1, 0);
}

// The record and the stage

void PiggyEventManager::init() {
    // Every player update refreshes the observable count, so its subscribers follow changes that
    // didn't come through addPiggyCrystals. Without a player the last value stays.
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const Ref<Player>& player) {
             if (player) {
                 piggyCrystals_.setValue(player->ongoingEvents.piggyEvent->piggyCoins);
             }
         }});
    // This needs a current player. Later only setEventStage changes the stage held here; a player
    // update alone doesn't.
    currentStage_ = PiggyEventStage(eventStatus().stage);
}

// Refers to the current player's own record, so writers take a copy instead of changing it in
// place.
const PlayerPiggyEvent& PiggyEventManager::eventStatus() {
    return *Api::Instance().currentPlayer()->ongoingEvents.piggyEvent;
}

BackendTime PiggyEventManager::piggyEventEnd() const {
    const PlayerPiggyEvent& status = eventStatus();
    // A buyout ends the bank at once: with a duration of 5 days, one bought on day 2 ends on day
    // 2, and the waiting time counts from there. startPiggyEvent clears the time, which brings the
    // planned end back into force.
    if (status.piggyBuyout.isTimeSet()) {
        return status.piggyBuyout;
    }
    return status.piggyStart + currentStage_.data().duration;
}

bool PiggyEventManager::isFeatureEnabled() {
    return GameFeatures::piggyBankFeature();
}

int PiggyEventManager::piggyPass() {
    return balance(BALANCE_PASS);
}

int PiggyEventManager::piggySteps() {
    return balance(BALANCE_STEP);
}

InGameEventInfo PiggyEventManager::eventInfo() const {
    return {"PiggyBank", fmt::format("PiggyBank.stage-{0}", currentStage_.id())};
}

int PiggyEventManager::mergesCount() {
    // The count isn't reset for a bank; progress is its difference from savedMergesCount. Without
    // analytics it reads as 0.
    const Ref<AccumulatedUserInfo> info =
        AnalyticsManager::hasInstance() ? AnalyticsManager::Instance().userInfo() : nullptr;
    return info ? info->mergedItems : 0;
}

// Queries

bool PiggyEventManager::isPiggyEventActive() const {
    // At least one millisecond must be left, and a positive step balance ends the bank even before
    // its time is up. That is why startPiggyEvent has to clear that balance.
    return BackendTime::isTimeValid() && getEventRemainingTime(piggyEventEnd()) >= 1 &&
           piggySteps() < 1;
}

int64_t PiggyEventManager::getEventRemainingTime(BackendTime endTime) {
    // Switching the feature off leaves no time, which makes a running bank inactive as well.
    if (!isFeatureEnabled() || !BackendTime::isTimeValid()) {
        return 0;
    }
    return std::max<int64_t>(endTime.timeSince(BackendTime::Now()), 0);
}

bool PiggyEventManager::isPiggyEventWaitingMode() const {
    return BackendTime::isTimeValid() && piggyEventWaitingModeEnd() > BackendTime::Now();
}

BackendTime PiggyEventManager::getNextPiggyEventStart() const {
    return BackendTime::isTimeValid() ? piggyEventWaitingModeEnd() : BackendTime::Unknown;
}

bool PiggyEventManager::canStartPiggyEvent() const {
    // startPiggyEvent checks none of this, so a caller that must respect the rules asks here
    // first. The limits are inclusive: level 3 passes, and so does a highest check of exactly 10.
    return isFeatureEnabled() && ApiOnline::isOnline &&
           Provided<IMergeGameEvents>::get().activeEvents().empty() &&
           ExperienceManager::Instance().currentLevel().value() >= 3 &&
           EventWindow::mayReturn(piggyEventEnd(), PIGGY_EVENT_INTERVAL, BackendTime::Now()) &&
           !isPiggyEventActive() &&
           PayerStatistics::getHighestCheck(PIGGY_EVENT_LAST_TRANSACTIONS_CHECK) <=
               PIGGY_EVENT_LAST_TRANSACTIONS_MAX_LIMIT;
}

float PiggyEventManager::getPiggyEventProgress() const {
    if (!isPiggyEventActive()) {
        return 0;
    }
    // Both sides are converted before the division, as whole numbers would give 0 for any bank
    // that isn't full; 90 of 120 crystals gives 0.75.
    return static_cast<float>(eventStatus().piggyCoins) / static_cast<float>(maxCrystals());
}

int PiggyEventManager::getRemainingCoinsToFullBank() const {
    // A record may hold more than the present stage allows: 130 crystals with a maximum of 120
    // leave 0, not -10.
    return std::max(maxCrystals() - eventStatus().piggyCoins, 0);
}

bool PiggyEventManager::isSpecialReward() const {
    const PlayerPiggyEvent& status = eventStatus();
    return status.isSpecialOfferBought && !status.isSpecialOfferRewardCollected;
}

BuyoutType PiggyEventManager::convertStepsToBuyout() const {
    return piggySteps() != 0 ? BuyoutType::AdditionalBuyout : BuyoutType::FirstBuyout;
}

bool PiggyEventManager::isPaymentMade() {
    return PayerStatistics::hasMadeRealPayments();
}

bool PiggyEventManager::isPreviousEventBought() const {
    const PlayerPiggyEvent& status = eventStatus();
    // Both ends count as bought in time. The duration is the current stage's, so this has to be
    // asked before the stage moves and before startPiggyEvent overwrites the two times.
    return status.piggyBuyout.isTimeSet() && status.piggyBuyout >= status.piggyStart &&
           status.piggyBuyout <= status.piggyStart + currentStage_.data().duration;
}

std::vector<int> PiggyEventManager::getCrystalsFromStage() const {
    std::vector<int> thresholds;
    for (const PiggyBankFreePrize& prize : piggyBankFreePrizes()) {
        thresholds.push_back(prize.requiredPiggyCrystals);
    }
    return thresholds;
}

std::vector<int> PiggyEventManager::getFreePrizesIdsToClaim() const {
    const PlayerPiggyEvent& status = eventStatus();
    const std::vector<int> thresholds = getCrystalsFromStage();
    std::vector<int> ids;
    // Prizes below nextFreePrizeId are already given. With thresholds 20, 50 and 100, 60 crystals
    // and a next id of 1, the result is just 1.
    for (int i = status.nextFreePrizeId; i < static_cast<int>(thresholds.size()); ++i) {
        // A negative id in the record is skipped here, before the cast would turn it into a huge
        // index.
        if (i >= 0 && status.piggyCoins >= thresholds[static_cast<size_t>(i)]) {
            ids.push_back(i);
        }
    }
    return ids;
}

const std::vector<MergeItemQuantity>* PiggyEventManager::getFreePrizeItems(int index) const {
    const auto& prizes = piggyBankFreePrizes();
    if (index < 0 || index >= static_cast<int>(prizes.size())) {
        return nullptr;
    }
    // Points into the table of currentStage_, so it is valid only until the stage object is
    // replaced.
    return &prizes[static_cast<size_t>(index)].prizeItems;
}

int PiggyEventManager::getCrystalsAmountForSpecialOffer() const {
    const float crystals = static_cast<float>(eventStatus().piggyCoins);
    // Rounds to the nearest whole crystal, with halves going to the even number by default: 75
    // crystals at a multiplier of 1.5 make 112.5 and give 112.
    return static_cast<int>(std::lrint(crystals * PIGGY_SPECIAL_OFFER_CRYSTALS_MULTIPLIER));
}

int PiggyEventManager::getDiscountPercent() const {
    const std::optional<InAppPrice> price = ProductId::priceById(currentStage_.data().productId);
    const float worth =
        static_cast<float>(getCrystalsAmountForSpecialOffer()) / CRYSTALS_PER_DOLLAR;
    // An empty bank is worth nothing and would divide by zero; an unknown price gives no discount
    // either.
    if (!price || worth <= 0) {
        return 0;
    }
    // An offer of 500 crystals is worth 10 at 50 for each dollar; at a price of 4.99 the saving is
    // 50.1 percent, returned as 50. A price above the worth gives a negative number.
    return static_cast<int>(std::lrint((worth - price->amount.toFloat()) / worth * 100.0f));
}

int PiggyEventManager::getHoursRemaining() const {
    // Part hours are dropped, so 90 minutes give 1 and 59 minutes give 0. Unlike
    // getEventRemainingTime, this isn't held at 0 once the bank has ended.
    return static_cast<int>(piggyEventEnd().timeSince(BackendTime::Now()) / HOUR);
}

bool PiggyEventManager::canCollectCrystal(int uncountedMerges) const {
    // With a step of 5, 100 merges saved and 104 in the player's count, one uncounted merge
    // completes the crystal: 104 + 1 - 100 = 5.
    return isPiggyEventActive() && !hasMaximumPiggyCoins() &&
           mergesCount() + uncountedMerges - eventStatus().savedMergesCount >= collectCrystalStep();
}

std::optional<PaymentConfirmationInfo> PiggyEventManager::getPiggyBankConfirmationInfo() const {
    // Exactly one pass is meant: none or several give no override.
    if (piggyPass() != 1) {
        return std::nullopt;
    }
    return PaymentConfirmationInfo{.confirmationType =
                                       PaymentConfirmationInfo::ConfirmationType::NoConfirm};
}

bool PiggyEventManager::isPiggyItemsExpired() {
    PlayerPiggyEvent status = eventStatus();
    if (!status.isItemsExpired) {
        return false;
    }
    // Cleared in the record before the answer is given, so a second caller gets false until
    // startPiggyEvent sets the flag again.
    status.isItemsExpired = false;
    updatePiggyEventOnBackend(status);
    return true;
}

// Commands

void PiggyEventManager::setEventStage() {
    PlayerPiggyEvent status = eventStatus();
    // Checked first, so a player without real payments is put back to the first stage whatever
    // happened to the last bank.
    if (!isPaymentMade()) {
        status.ignoredSalesCounter = 0;
        status.stage = 0;
        currentStage_ = PiggyEventStage(0);
    } else if (isPreviousEventBought()) {
        status.ignoredSalesCounter = 0;
        ++currentStage_;
        status.stage = currentStage_.id();
    } else if (++status.ignoredSalesCounter >= currentStage_.data().maxIgnored) {
        status.ignoredSalesCounter = 0;
        --currentStage_;
        status.stage = currentStage_.id();
    }
    updatePiggyEventOnBackend(status);
}

void PiggyEventManager::startPiggyEvent() {
    // Judges the last bank by its start and buyout times, which are overwritten below. The record
    // is copied only afterwards, as an earlier copy would write the old stage and counter back.
    setEventStage();
    PlayerPiggyEvent status = eventStatus();
    status.isItemsExpired = true;
    status.piggyCoins = 0;
    status.piggyStart = BackendTime::Now();
    // Has to be unset, or piggyEventEnd would go on returning the last buyout instead of the new
    // start plus the duration.
    status.piggyBuyout = BackendTime::Unknown;
    status.isSpecialOfferBought = false;
    status.isSpecialOfferRewardCollected = false;
    status.isBuyoutRewardCollected = false;
    status.nextFreePrizeId = 0;
    // Merges made before the start don't count towards the first crystal.
    status.savedMergesCount = mergesCount();
    // The whole balance is taken, whatever its size, since one step left over would keep the new
    // bank inactive.
    if (const int steps = piggySteps(); steps != 0) {
        BalancesManager::Instance().subtractFromBalance(BALANCE_STEP, steps,
                                                        PendingActionMode::SaveLater);
    }
    updatePiggyEventOnBackend(status);

    PiggyBankAnalytics::logPiggyBankEvent(PiggyBankAnalyticsEvents::EventStart);
    DeltaDnaAnalytics::logEvent("piggy_bank_start", withHoursRemaining(*this), eventInfo());
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logInGameEventStart(eventInfo());
    }
    // Comes after the update, because the times are worked out from the start in the record.
    schedulePiggyBankNotifications();
}

void PiggyEventManager::addPiggyCrystals(int coinsToAdd) {
    // A bank of 100 holding 95 takes 5 of 10 crystals. A full bank or an amount of 0 or less
    // returns below and leaves mergesToCount_ set, which tells collectCrystalForMerges that
    // nothing was added.
    const int added = std::min(coinsToAdd, getRemainingCoinsToFullBank());
    if (added <= 0) {
        return;
    }
    PlayerPiggyEvent status = eventStatus();
    status.piggyCoins += added;
    // Taken out as it is used, so a second addition within the same collect doesn't count the
    // merges again.
    if (const std::optional<int> merges = std::exchange(mergesToCount_, std::nullopt)) {
        status.savedMergesCount = mergesCount() + *merges;
    }
    // Subscribers hear the new count before the record's update is sent, so they should use the
    // value they are given.
    piggyCrystals_.setValue(status.piggyCoins);
    updatePiggyEventOnBackend(status);
}

void PiggyEventManager::setCrystalCollected(int uncountedMerges) {
    PlayerPiggyEvent status = eventStatus();
    // Counting starts again from this merge: with a step of 5 and 7 merges made, the 2 extra ones
    // aren't carried over.
    status.savedMergesCount = mergesCount() + uncountedMerges;
    updatePiggyEventOnBackend(status);
}

// Each update of the record is heard by every listener of the player: one a merge is enough.
void PiggyEventManager::collectCrystalForMerges(int uncountedMerges,
                                                const Callback<void()>& collect) {
    mergesToCount_ = uncountedMerges;
    // The crystal has to be added before collect returns; later the pending merges are gone and
    // the addition wouldn't count them.
    collect();
    // Tests whether a value is still there, not its size, so 0 uncounted merges are handled like
    // any other number.
    if (std::exchange(mergesToCount_, std::nullopt)) {
        setCrystalCollected(uncountedMerges);
    }
}

void PiggyEventManager::giveReward(int index) {
    PlayerPiggyEvent status = eventStatus();
    const std::vector<MergeItemQuantity>* items = getFreePrizeItems(index);
    // A prize already given, or an index outside the list, does nothing, so a repeated call can't
    // give it twice.
    if (index < status.nextFreePrizeId || !items) {
        return;
    }
    if (const Ref<IMergeTableController> board =
            MergeTablesManager::Instance().getMainTableController()) {
        board->addItemsToTable(*items, false);
    }
    // Moves by one whatever the index was, so prizes are given in ascending order, as
    // getFreePrizesIdsToClaim lists them.
    ++status.nextFreePrizeId;
    updatePiggyEventOnBackend(status);

    StatisticsParameters parameters = withHoursRemaining(*this);
    // Reported from 1, while the index counts from 0.
    parameters = parameters.with({{"reward_id", index + 1}});
    if (!items->empty()) {
        parameters = parameters.with({{"reward_name", items->front().mergeItemSerializationId},
                                      {"reward_quantity", items->front().amount}});
    }
    DeltaDnaAnalytics::logEvent("piggy_bank_rewards", parameters, eventInfo());
}

void PiggyEventManager::setPiggyBankAsBought() {
    PlayerPiggyEvent status = eventStatus();
    // This time becomes the bank's end, so the bank turns inactive and the wait for the next one
    // begins; setEventStage later reads it as a purchase.
    status.piggyBuyout = BackendTime::Now();
    updatePiggyEventOnBackend(status);
    using namespace NotificationsInfoHolder;
    // These were scheduled for the planned end, which the buyout has replaced.
    for (const std::string_view push : {PUSH_ID_PIGGY_BANK_LAST_SESSION,
                                        PUSH_ID_PIGGY_BANK_HOURS_48, PUSH_ID_PIGGY_BANK_HOURS_24}) {
        PushNotificationsManager::cancelNotification(push);
    }
}

void PiggyEventManager::collectCrystalsForEvent(int crystalsCount) {
    // The grant is queued before the pass is used up, and the pass goes with SaveImmediately. Once
    // it is gone hasValidPendingReward turns false, unless more passes are left.
    CrystalsManager::Instance().addCrystals(
        crystalsCount, RefererCategory::PiggyBank, GameEconomyAnalyticsType::Standalone,
        eventInfo(), currentStage_.data().productId, PendingActionMode::SaveLater);
    BalancesManager::Instance().subtractFromBalance(BALANCE_PASS, CRYSTALS_TO_CONSUME,
                                                    PendingActionMode::SaveImmediately);
}

void PiggyEventManager::setSpecialOfferAsBought() {
    PlayerPiggyEvent status = eventStatus();
    status.isSpecialOfferBought = true;
    updatePiggyEventOnBackend(status);
}

void PiggyEventManager::setBuyoutRewardAsCollected() {
    PlayerPiggyEvent status = eventStatus();
    status.isBuyoutRewardCollected = true;
    updatePiggyEventOnBackend(status);
}

void PiggyEventManager::setSpecialRewardAsCollected() {
    PlayerPiggyEvent status = eventStatus();
    status.isSpecialOfferRewardCollected = true;
    updatePiggyEventOnBackend(status);
}

void PiggyEventManager::finishPiggyEvent() {
    // The signal is sent only for a bank that has already ended, so the buyout has to be recorded
    // before this call; the analytics event is logged either way.
    if (!isPiggyEventActive()) {
        onPiggyEventFinished.emit();
    }
    PiggyBankAnalytics::logPiggyBankEvent(PiggyBankAnalyticsEvents::BuyOutSuccess);
}

// Takes the whole record rather than a single change, so a copy made before another update would
// carry old values of the other fields. Copy just before changing.
void PiggyEventManager::updatePiggyEventOnBackend(const PlayerPiggyEvent& piggyEvent) {
    ApiPendingActions::Instance().addAction(makeRef<UpdatePiggyEventAction>(piggyEvent),
                                            PendingActionMode::SaveImmediately);
}

void PiggyEventManager::schedulePiggyBankNotifications() const {
    // Read once, so that all three notifications are planned from the same end.
    const BackendTime end = piggyEventEnd();
    PushNotificationsManager::schedulePiggyBankLastSessionNotification(end);
    PushNotificationsManager::schedulePiggyBankHours48Notification(end);
    PushNotificationsManager::schedulePiggyBankHours24Notification(end);
}

void PiggyEventManager::schedulePiggyBankLastSessionNotification() const {
    PushNotificationsManager::schedulePiggyBankLastSessionNotification(piggyEventEnd());
}
