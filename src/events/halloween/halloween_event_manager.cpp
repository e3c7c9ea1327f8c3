/*
 * Counts candies, turns them into pending stages and grants those stages, with the player's record
 * as stored state and `candies_` as the observable count beside it. A change to the record copies
 * `eventStatus()`, edits the copy and hands it to `updateHalloweenEventOnBackend`, which saves the
 * record whole. `addCandies` makes stages pending, `getRewards` grants them and marks them
 * obtained, and `getCandyBagOfferReward` chains the two. Since whole records are saved, a copy
 * must not be kept across another method that saves, or the older fields come back.
 */
#include "events/halloween/halloween_event_manager.h"

#include "analytics/session_manager.h"
#include "app/config/game_features.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "events/halloween/halloween_table_event.h"
#include "framework/remote_config/remote_config_manager.h"
#include "services/analytics/statistics2.h"

#include <algorithm>

namespace {

/// The event's start, gift, candy bag and stages, which the server's checks read too.
const JSONObject& table() {
    return EventTables::file("halloween");
}

TransactionItems itemsOf(const TransactionBenefit& benefit) {
    return TransactionBenefitProcessor::Instance().getTransactionItems(benefit);
}

bool contains(const std::vector<int>& levels, int level) {
    return std::ranges::find(levels, level) != levels.end();
}

} // namespace

// Analytics

namespace HalloweenEventAnalytics {

namespace {

// The enum's name is the parameter key and the number its value, so a third milestone goes out as
// WhatMilestoneWasObtained = 3. Renaming an enumerator therefore changes what is logged.
void log(HalloweenAnalyticsEvents event, int value) {
    Statistics2::logEvent(HALLOWEEN_EVENT, {{std::string(enumName(event)), value}});
}

} // namespace

void logCandiesObtainedEvent(int candies) {
    log(HalloweenAnalyticsEvents::CandiesObtainedToEndOfEvent, candies);
}

void logWhatMilestoneWasObtainedEvent(int milestone) {
    log(HalloweenAnalyticsEvents::WhatMilestoneWasObtained, milestone);
}

void logFillTheBagOfferBoughtEvent(int milestone) {
    log(HalloweenAnalyticsEvents::FillTheBagOfferBought, milestone);
}

} // namespace HalloweenEventAnalytics

// The rewards

TransactionItems HalloweenEventStageReward::rewardsToShow() const {
    return itemsOf(shownBenefit);
}

HalloweenEventRewards::HalloweenEventRewards() {
    for (const JSONObject& row : table().get<std::vector<JSONObject>>("stages")) {
        const TransactionBenefit benefit = EventTables::benefitAt(row, "reward");
        TransactionBenefit shown;
        // Cuts the first `shown` decors off the full bundle by iterator arithmetic, so the table's
        // number must lie between 0 and the bundle's decor count. Only `benefit` is ever granted;
        // this shorter one is for display.
        shown.tasksDecors.assign(benefit.tasksDecors.begin(),
                                 benefit.tasksDecors.begin() + row.getInt("shown"));
        stages_.push_back({.level = row.getInt("level"),
                           .candiesToReach = row.getInt("candies"),
                           .benefit = benefit,
                           .shownBenefit = shown});
    }
    initialReward_ = EventTables::benefitAt(table(), "initialGift");
}

TransactionBenefit HalloweenEventRewards::candyBagOfferReward() {
    return EventTables::benefitAt(table(), "candyBag");
}

// The manager

void HalloweenEventManager::init() {
    if (!isFeatureEnabled()) {
        return;
    }
    // With the feature off at this point nothing is subscribed, and `candies_` stays at 0.
    // Otherwise each player update that carries a player overwrites the count with the record's.
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const Ref<Player>& player) {
             if (player) {
                 candies_.setValue(player->ongoingEvents.halloweenEvent->candies);
             }
         }});
    eventRewards_ = HalloweenEventRewards();
}

bool HalloweenEventManager::isFeatureEnabled() {
    return GameFeatures::halloweenEventFeature();
}

bool HalloweenEventManager::isHalloweenEventActive() {
    // The clock's validity is tested first because the window comparisons after it depend on the
    // current time.
    if (!BackendTime::isTimeValid() || !isFeatureEnabled() ||
        !eventWindow().hasStarted(BackendTime::Now())) {
        return false;
    }
    const BackendTime now = BackendTime::Now();
    // The end's own millisecond is neither running nor reported as over.
    if (eventWindow().isPastEnd(now)) {
        // The flag is part of the saved record, so the end is not logged again after a restart.
        // This runs before `canStartHalloweenEvent` is asked, so the end is also logged for a
        // player who is offline or below the required level.
        if (!eventStatus().analyticsSend) {
            sendAnalyticsData();
        }
        return false;
    }
    return eventWindow().isRunning(now) && canStartHalloweenEvent();
}

bool HalloweenEventManager::canStartHalloweenEvent() const {
    return ApiOnline::isOnline &&
           ExperienceManager::Instance().currentLevel().value() >= HALLOWEEN_EVENT_MIN_XP_LEVEL &&
           SessionManager::getLaunchOnTheDevice() >= HALLOWEEN_EVENT_MIN_SESSION &&
           GameFeatures::avatarFeature();
}

std::int64_t HalloweenEventManager::getEventRemainingTime() const {
    if (!isFeatureEnabled()) {
        return 0;
    }
    return eventWindow().elapsed(BackendTime::Now());
}

BackendTime HalloweenEventManager::eventStartTime() {
    const RemoteConfigLine* line = RemoteConfigManager::Instance().getLineOfType(
        RC_KEY, "startDate", RemoteConfigDataType::DeviceDate);
    const std::optional<CivilTime> date = line ? line->dateValue() : std::nullopt;
    // Only year, month and day are taken from the remote date, so a time of day set there has no
    // effect. Without a usable remote date the event table's own start applies. Both are read as
    // device time.
    const CivilTime start =
        date ? CivilTime{.year = date->year, .month = date->month, .day = date->day}
             : EventTables::date(table().get<JSONObject>("calendar").get<std::string>("start"));
    return BackendTime::createFromDeviceTime(start);
}

const PlayerHalloweenEvent& HalloweenEventManager::eventStatus() {
    return *Api::Instance().currentPlayer()->ongoingEvents.halloweenEvent;
}

std::vector<HalloweenEventStageReward>
HalloweenEventManager::stagesIn(const std::vector<int>& levels) const {
    // Walks the stage table rather than the level list, so a level listed twice yields one stage
    // and a level unknown to the table yields none.
    std::vector<HalloweenEventStageReward> stages;
    for (const HalloweenEventStageReward& stage : eventRewards_.eventStageRewards()) {
        if (contains(levels, stage.level)) {
            stages.push_back(stage);
        }
    }
    return stages;
}

std::vector<HalloweenEventStageReward> HalloweenEventManager::obtainedRewards() const {
    return stagesIn(eventStatus().obtainedRewards);
}

std::vector<HalloweenEventStageReward> HalloweenEventManager::pendingRewards() const {
    return stagesIn(eventStatus().pendingRewards);
}

bool HalloweenEventManager::haveCandyBagOfferBalance() {
    return BalancesManager::Instance().getBalance(CANDY_BAG_OFFER_PASS).value() > 0;
}

bool HalloweenEventManager::allRewardsObtained() const {
    // Reaching the last stage is not enough: its reward has to be collected too, as pending stages
    // do not count here.
    return isMaxCandiesReached() &&
           obtainedRewards().size() == eventRewards_.eventStageRewards().size();
}

bool HalloweenEventManager::canWatchRvForReward() const {
    const BackendTime last = eventStatus().timeFromLastRvReward;
    // A time that was never set means no video has been used yet. The comparison is by calendar
    // day on the device, not by 24 hours: a video at 23:50 allows another at 00:10.
    return !last.isTimeSet() || !BackendTime::isSameDeviceDay(last, BackendTime::Now());
}

float HalloweenEventManager::getEventProgress() {
    const int candies = candies_.value();
    if (!isHalloweenEventActive() || candies == 0) {
        return 0;
    }
    const auto& stages = eventRewards_.eventStageRewards();
    // Each stage takes an equal share of the bar, however many candies it needs. With five stages
    // the share is 0.2; if the first two were at 50 and 100 candies, 75 candies would give i = 1,
    // within = 25 / 50, and 0.2 * 1.5 = 0.3.
    const float share = 1.0f / static_cast<float>(stages.size());
    int previous = 0;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const int next = stages[i].candiesToReach;
        // The comparison includes equality, so a stage reached exactly fills its share. The
        // division below relies on thresholds that rise from row to row.
        if (next >= candies) {
            const float within =
                static_cast<float>(candies - previous) / static_cast<float>(next - previous);
            return share * (static_cast<float>(i) + within);
        }
        previous = next;
    }
    return 1;
}

TransactionItems HalloweenEventManager::getPendingRewardsToShow(int maxNumber) const {
    TransactionItems items;
    for (const HalloweenEventStageReward& stage : pendingRewards()) {
        const TransactionItems shown = stage.rewardsToShow();
        items.insert(items.end(), shown.begin(), shown.end());
    }
    // Stages come in table order, so reversing puts the decors of the latest pending stage first.
    std::ranges::reverse(items);
    const int count = static_cast<int>(items.size());
    if (count <= maxNumber) {
        return items;
    }
    // The last of the reversed list is never among them.
    const auto first = items.begin() + (count - maxNumber - 1);
    return {first, first + maxNumber};
}

void HalloweenEventManager::addCandies(int candiesToAdd) {
    // While the event runs a full bag takes no more. The sum is not clamped, so 345 candies plus
    // 20 make 365, which is why fullness is tested with >= elsewhere.
    if (candiesToAdd < 1 || (isMaxCandiesReached() && isHalloweenEventActive())) {
        return;
    }
    // Copied after the check above, since asking whether the event is active may itself save the
    // record.
    PlayerHalloweenEvent status = eventStatus();
    candies_.setValue(candies_.value() + candiesToAdd);
    status.candies = candies_.value();
    checkForRewards(status);
    updateHalloweenEventOnBackend(status);
}

void HalloweenEventManager::checkForRewards(PlayerHalloweenEvent& status) {
    // One addition can pass several thresholds, so every row is tested. A level already pending or
    // obtained is skipped, which keeps the two lists free of duplicates and of each other's
    // levels.
    for (const JSONObject& row : table().get<std::vector<JSONObject>>("stages")) {
        const int level = row.getInt("level");
        if (row.getInt("candies") <= status.candies && !contains(status.pendingRewards, level) &&
            !contains(status.obtainedRewards, level)) {
            status.pendingRewards.push_back(level);
        }
    }
}

void HalloweenEventManager::fillTheBag() {
    // The difference is 0 or negative for a full bag, and `addCandies` ignores that. The offer is
    // logged either way, with the number of stages collected before this purchase.
    addCandies(MAX_CANDIES_TO_GET - candies_.value());
    HalloweenEventAnalytics::logFillTheBagOfferBoughtEvent(
        static_cast<int>(eventStatus().obtainedRewards.size()));
}

std::optional<TransactionItems> HalloweenEventManager::getRewards() {
    if (!havePendingRewards()) {
        return std::nullopt;
    }
    // Taken before the record is changed, because the list is built from the pending levels that
    // are cleared below.
    TransactionItems rewards = getPendingRewardsToShow(MAX_REWARD_TO_SHOW);
    PlayerHalloweenEvent status = eventStatus();
    // The loop reads the pending stages from the stored record, while `reachReward` edits only the
    // local copy. One save at the end then moves all levels from pending to obtained together.
    for (const HalloweenEventStageReward& stage : pendingRewards()) {
        reachReward(status, stage);
    }
    status.pendingRewards.clear();
    updateHalloweenEventOnBackend(status);
    return rewards;
}

// Changes only the copy it is given, so the caller has to save it afterwards.
void HalloweenEventManager::reachReward(PlayerHalloweenEvent& status,
                                        const HalloweenEventStageReward& stage) const {
    if (!contains(status.obtainedRewards, stage.level)) {
        status.obtainedRewards.push_back(stage.level);
    }
    grant(stage.benefit);
}

void HalloweenEventManager::grant(const TransactionBenefit& benefit, std::string productId) const {
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, benefit, RefererCategory::HalloweenEvent, eventInfo_,
        std::move(productId));
}

// Grants the gift on each call; `isInitialRewardObtained` tells a caller whether it was given
// before.
void HalloweenEventManager::getInitialReward() {
    PlayerHalloweenEvent status = eventStatus();
    status.initialRewardObtained = true;
    grant(eventRewards_.initialReward(), "halloween-bonus-gift");
    updateHalloweenEventOnBackend(status);
    resetTableEventGeneratorsCheck();
}

std::optional<TransactionItems> HalloweenEventManager::getCandyBagOfferReward() {
    if (!haveCandyBagOfferBalance()) {
        return std::nullopt;
    }
    // Filling the bag makes the remaining stages pending, so it must come before the list is
    // built; `getRewards` then empties the pending levels, so it must come after. The result shows
    // up to four stage items followed by the bag's own.
    fillTheBag();
    TransactionItems rewards = getPendingRewardsToShow(4);
    const TransactionBenefit bag = HalloweenEventRewards::candyBagOfferReward();
    for (const Ref<ITransactionItem>& item : itemsOf(bag)) {
        rewards.push_back(item);
    }
    // The returned items are dropped because the pop-up's list is already built; the call is made
    // for the grants and the save.
    getRewards();
    grant(bag);
    BalancesManager::Instance().subtractFromBalance(CANDY_BAG_OFFER_PASS, 1,
                                                    PendingActionMode::SaveImmediately);
    // Copied only now, as `fillTheBag` and `getRewards` have saved their own changes. A copy from
    // the top of the method would bring back the old candies and pending levels.
    PlayerHalloweenEvent status = eventStatus();
    status.candyBagOfferObtained = true;
    updateHalloweenEventOnBackend(status);
    onCandyBagOfferObtained.Invoke();
    return rewards;
}

void HalloweenEventManager::setRvRewardTime() {
    PlayerHalloweenEvent status = eventStatus();
    status.timeFromLastRvReward = BackendTime::Now();
    updateHalloweenEventOnBackend(status);
}

void HalloweenEventManager::sendAnalyticsData() {
    HalloweenEventAnalytics::logCandiesObtainedEvent(candies_.value());
    PlayerHalloweenEvent status = eventStatus();
    HalloweenEventAnalytics::logWhatMilestoneWasObtainedEvent(
        static_cast<int>(status.obtainedRewards.size()));
    status.analyticsSend = true;
    updateHalloweenEventOnBackend(status);
}

void HalloweenEventManager::resetEvent() {
    // Set by hand so that subscribers see 0 at once, matching the default record saved next.
    candies_.setValue(0);
    updateHalloweenEventOnBackend({});
}

void HalloweenEventManager::resetTableEventGeneratorsCheck() {
    const Ref<IMergeTableController> board =
        MergeTablesManager::Instance().getMainTableController();
    if (!board) {
        return;
    }
    for (const Ref<ITableEvent>& event : board->tableEvents()) {
        if (auto* halloween = dynamic_cast<HalloweenTableEvent*>(event.get())) {
            // Clears the mark on the first Halloween event found on the main board. Without a
            // board there is nothing to clear.
            halloween->areAllGeneratorsRemoved = false;
            return;
        }
    }
}

void HalloweenEventManager::updateHalloweenEventOnBackend(const PlayerHalloweenEvent& status) {
    ApiPendingActions::Instance().addAction(makeRef<HalloweenEventAction>(status),
                                            PendingActionMode::SaveImmediately);
}
