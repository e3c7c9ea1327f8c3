/*
 * Runs a daily set of scratch tickets whose state sits in the player record; the manager itself
 * keeps only the published availability and one video threshold. Queries read the record live,
 * while a change copies it, edits the copy and hands it back through saveLottery. A player update
 * leads to tryRefreshLottery, which draws a set on a new device day and publishes whether a
 * scratch is open. A scratch fills in collectedTime, which starts the wait for the next slot, and
 * a purchase clears that field to lift the wait.
 */
#include "energy_lottery/energy_lottery_manager.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "core/util/u_random.h"
#include "economy/ads/video_ads.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/currency_shortage.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"

#include <algorithm>
#include <fmt/core.h>
#include <utility>

namespace {

constexpr int64_t HOUR = 3'600'000;
/// A ticket number that the table lacks, as one asked for with every ticket scratched.
constexpr int MISSING_PRICE = 3;

const JSONObject& lotteryTable() {
    return EventTables::file("energy_lottery");
}

/// In the order in which a weighted draw walks them.
const std::vector<std::pair<EnergyScratchTicketInfo, float>>& ticketProbabilityMap() {
    // Built on the first call and kept for the rest of the run, so a later change to the table
    // does not reach the draws.
    static const std::vector<std::pair<EnergyScratchTicketInfo, float>> table = [] {
        std::vector<std::pair<EnergyScratchTicketInfo, float>> draws;
        for (const JSONObject& draw : lotteryTable().get<std::vector<JSONObject>>("draws")) {
            draws.push_back({{draw.readArrayInt("prizes")}, draw.getFloat("chance")});
        }
        return draws;
    }();
    return table;
}

int remote(const char* key, int fallback) {
    return RemoteConfig::getInt(EnergyLotteryManager::RC_KEY, key, fallback);
}

std::string dateOf(BackendTime time) {
    const CivilTime date = time.toDeviceDate();
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

} // namespace

int EnergyScratchTicketInfo::getPrize() const {
    return URandom::getArrayRandomElement(possiblePrizes);
}

EnergyLotteryManager::EnergyLotteryManager() = default;

void EnergyLotteryManager::init() {
    minCrystalBalanceToHideRVs_ = remote("hideVideoActionMinCrystalsBalance", 40);
    Api::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                           {this, [this] { onPlayerUpdated(); }});
}

bool EnergyLotteryManager::isFeatureEnabled() {
    return GameFeatures::energyLotteryFeature();
}

bool EnergyLotteryManager::isFeatureActive() {
    return isFeatureEnabled() && LevelManager::currentLevel() >= minExperienceLevel();
}

// A live reference into the player's record, so a player must be loaded. To change anything, copy
// it and go through saveLottery.
const EnergyLotteryStatus& EnergyLotteryManager::lotteryStatus() {
    return *Api::Instance().currentPlayer()->ongoingEvents.energyLotteryStatus;
}

int EnergyLotteryManager::maxSessionsPerDay() {
    return remote("maxSessionsPerDay", 4);
}

int64_t EnergyLotteryManager::lotteryAvailableTime() {
    return remote("lotteryAvailableTimeHours", 4) * HOUR;
}

int64_t EnergyLotteryManager::lotteryInterval() {
    return remote("lotteryIntervalHours", 4) * HOUR;
}

int EnergyLotteryManager::minExperienceLevel() {
    return remote("minExperienceLevel", 8);
}

int EnergyLotteryManager::maxVideoWatch() {
    return remote("maxVideoWatchPerRefresh", 4);
}

int EnergyLotteryManager::maxRefreshes() {
    return remote("maxRefreshesPerDay", lotteryTable().getInt("refreshesADay"));
}

int EnergyLotteryManager::refreshPrice() {
    return remote("refreshPriceCrystals", 50);
}

InGameEventInfo EnergyLotteryManager::eventInfo() const {
    const BackendTime start = lotteryStatus().startTime;
    return {"energy-lottery", "lottery-" + (start.isTimeSet() ? dateOf(start) : "")};
}

bool EnergyLotteryManager::isMaxSessionsToday() const {
    return lotteryStatus().session >= maxSessionsPerDay();
}

bool EnergyLotteryManager::isAllScratched() const {
    return lotteryStatus().scratchedCount() > TICKETS_COUNT - 1;
}

// Rounds down to a whole number of intervals since the set's start. With 4-hour slots and a start
// at midnight, 09:30 is 9.5 hours in, 9.5 / 4 drops to 2, and the slot began at 08:00.
BackendTime EnergyLotteryManager::getThisLotteryTime() const {
    const BackendTime start = lotteryStatus().startTime;
    const int64_t interval = lotteryInterval();
    return start + interval * (BackendTime::Now().timeSince(start) / interval);
}

bool EnergyLotteryManager::isLotterySessionAvailable() const {
    // Without a set there is no start time to count slots from.
    if (!BackendTime::isTimeValid() || lotteryStatus().tickets.empty()) {
        return false;
    }
    const BackendTime slot = getThisLotteryTime();
    // An open time shorter than the interval leaves a closed tail: 3 hours of a 4-hour slot begun
    // at 08:00 shut it from 11:00 to 12:00. At the fallbacks, 4 and 4, there is no gap.
    return BackendTime::Now().inRange(slot, slot + lotteryAvailableTime()) &&
           !isMaxSessionsToday() && !isAllScratched();
}

// An unset collectedTime means that no wait is running. Otherwise the interval counts from the
// start of the slot scratched in, not from the scratch itself, so a ticket taken at 11:50 in the
// 08:00 slot does not push the next one past 12:00.
bool EnergyLotteryManager::isLotteryAvailable() const {
    const BackendTime collected = lotteryStatus().collectedTime;
    return BackendTime::isTimeValid() &&
           (!collected.isTimeSet() ||
            EventWindow::mayReturn(collected, lotteryInterval(), BackendTime::Now())) &&
           isLotterySessionAvailable();
}

// At 09:30 with 4-hour slots this gives 12:00. Once the sessions or tickets are used up, no later
// slot of this set can open.
BackendTime EnergyLotteryManager::nextLotteryTime() const {
    if (isMaxSessionsToday() || isAllScratched()) {
        return BackendTime::deviceNextDayTime();
    }
    return getThisLotteryTime() + lotteryInterval();
}

// Ignores collectedTime, unlike isLotteryAvailable: a purchase can be offered after the slot's
// free scratch is gone, but the slot must still be open.
bool EnergyLotteryManager::canBuyScratchWithCrystals() const {
    return !isAllScratched() && !isMaxSessionsToday() && isLotterySessionAvailable();
}

bool EnergyLotteryManager::canShowVideo() const {
    return lotteryStatus().watchedRv < maxVideoWatch() &&
           !MonetizationManager::Instance().shouldReduceRVs(minCrystalBalanceToHideRVs_);
}

// isAllScratched already makes isLotteryAvailable false, so the last check waits until that result
// has been published to the subject.
bool EnergyLotteryManager::canRefresh() const {
    return isAllScratched() && lotteryStatus().refresh < maxRefreshes() &&
           !lotteryAvailable_.value();
}

void EnergyLotteryManager::onPlayerUpdated() {
    if (isFeatureActive()) {
        tryRefreshLottery();
    }
}

// May be called repeatedly: after a draw startTime lies in today, so further calls only publish.
// With no valid clock nothing is drawn and false is published.
void EnergyLotteryManager::tryRefreshLottery() {
    if (BackendTime::isTimeValid() &&
        !BackendTime::isSameDeviceDay(lotteryStatus().startTime, BackendTime::Now())) {
        // The old set must be logged before refreshLottery replaces it in the record.
        logLastLottery();
        refreshLottery(false);
    }
    lotteryAvailable_.setValue(isLotteryAvailable());
}

// The pointer leads into the record's own list, which a save overwrites, so look the ticket up
// again after a save.
const EnergyScratchTicket* EnergyLotteryManager::getTicket(int index) const {
    const std::vector<EnergyScratchTicket>& tickets = lotteryStatus().tickets;
    return index >= 0 && index < static_cast<int>(tickets.size()) ? &tickets[index] : nullptr;
}

int EnergyLotteryManager::getCrystalsPrice() const {
    // The price of the ticket being bought, the first of those scratched being the table's first.
    const std::vector<int> prices = lotteryTable().readArrayInt("scratchPrices");
    // With 2 tickets scratched the next is the third, priced by prices[2].
    const std::size_t scratched = static_cast<std::size_t>(lotteryStatus().scratchedCount());
    return scratched < prices.size() ? prices[scratched] : MISSING_PRICE;
}

// Clears the mark so that onPopUpClose can tell whether this visit scratched anything. This also
// lifts the wait in isLotteryAvailable, though the slot and session limits still hold.
void EnergyLotteryManager::onPopUpOpen() {
    EnergyLotteryStatus status = lotteryStatus();
    status.collectedTime = BackendTime::Unknown;
    saveLottery(status, true);
}

// Several scratches in one visit add a single session, because the count goes up here and not in
// scratchTicket.
void EnergyLotteryManager::onPopUpClose() {
    EnergyLotteryStatus status = lotteryStatus();
    if (status.collectedTime.isTimeSet()) {
        ++status.session;
        saveLottery(status, true);
    }
}

void EnergyLotteryManager::scratchTicket(int index) {
    EnergyLotteryStatus status = lotteryStatus();
    if (index < 0 || index >= static_cast<int>(status.tickets.size()) ||
        status.tickets[index].scratched) {
        return;
    }
    EnergyScratchTicket& ticket = status.tickets[index];
    ticket.scratched = true;
    status.collectedTime = getThisLotteryTime();
    const int prize = ticket.prize;
    // The scratch is saved with its grant, so that neither comes without the other.
    saveLottery(status, true);
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, TransactionBenefit::energyBenefit(prize),
        RefererCategory::EnergyLottery, eventInfo());
    // Runs last because it counts scratched tickets from the record, which must already hold this
    // one.
    scheduleNotification();
}

Task<bool> EnergyLotteryManager::buyWithCrystals() {
    const Ref<EnergyLotteryManager> self(this);
    const int price = getCrystalsPrice();
    if (!co_await Provided<ICurrencyShortage>::get().ensureEnoughCrystals(
            price, {RefererCategory::EnergyLottery, ""}, eventInfo())) {
        co_return false;
    }
    CrystalsManager::Instance().subtractCrystals("lottery_buy_scratch", price,
                                                 RefererCategory::EnergyLottery, {}, eventInfo());
    // Copied only after the wait: a copy taken earlier would write an old record back over
    // anything saved meanwhile.
    EnergyLotteryStatus status = lotteryStatus();
    status.collectedTime = BackendTime::Unknown;
    saveLottery(status, true);
    co_return true;
}

Task<bool> EnergyLotteryManager::buyWithVideo() {
    const Ref<EnergyLotteryManager> self(this);
    if (!co_await GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
            VideoAdReferrer::EnergyLottery, "lottery_buy_scratch", 1, eventInfo()))) {
        co_return false;
    }
    EnergyLotteryStatus status = lotteryStatus();
    status.collectedTime = BackendTime::Unknown;
    ++status.watchedRv;
    saveLottery(status, true);
    co_return true;
}

Task<bool> EnergyLotteryManager::buyReturnToPreviousSession() {
    const Ref<EnergyLotteryManager> self(this);
    if (!co_await buyWithCrystals()) {
        co_return false;
    }
    EnergyLotteryStatus status = lotteryStatus();
    // Pays back in advance the session that the coming visit counts on closing: 3 drops to 2, and
    // onPopUpClose brings it to 3 again. At 0 it stays 0.
    status.session = std::max(status.session - 1, 0);
    saveLottery(status, true);
    co_return true;
}

Task<bool> EnergyLotteryManager::refreshLotteryPaid() {
    const Ref<EnergyLotteryManager> self(this);
    const int price = refreshPrice();
    if (!co_await Provided<ICurrencyShortage>::get().ensureEnoughCrystals(
            price, {RefererCategory::EnergyLottery, ""}, eventInfo())) {
        co_return false;
    }
    CrystalsManager::Instance().subtractCrystals("lottery_refresh", price,
                                                 RefererCategory::EnergyLottery, {}, eventInfo());
    logLastLottery();
    refreshLottery(true);
    // Published at once, since the pop-up reads the subject as soon as this task ends.
    lotteryAvailable_.setValue(isLotteryAvailable());
    co_return true;
}

// Each ticket takes two draws: a weighted one picks a group of prizes, then an even one picks a
// prize within it.
std::vector<EnergyScratchTicket> EnergyLotteryManager::generateLotteryTickets() {
    std::vector<EnergyScratchTicket> tickets;
    for (int i = 0; i < TICKETS_COUNT; ++i) {
        const EnergyScratchTicketInfo info = URandom::getProbabilityItem(ticketProbabilityMap());
        tickets.push_back({info.getPrize(), false});
    }
    // One of them, whatever it drew, holds the top prize.
    tickets[static_cast<size_t>(Random::shared().range(0, TICKETS_COUNT))].prize = MAX_PRIZE;
    return tickets;
}

std::vector<int> EnergyLotteryManager::possiblePrizes() {
    std::vector<int> prizes{MAX_PRIZE};
    for (const auto& [info, probability] : ticketProbabilityMap()) {
        Lists::append(prizes, info.possiblePrizes);
    }
    return prizes;
}

void EnergyLotteryManager::refreshLottery(bool force) {
    // Starting from an empty status resets sessions, videos and collectedTime for a bought set as
    // well; only the refresh count carries over, from 0 to 1 on a first purchase.
    EnergyLotteryStatus status;
    // The day's start, not the present time, keeps a bought set on the same slots as the one
    // before.
    status.startTime = BackendTime::Now().getDayStartTime();
    status.tickets = generateLotteryTickets();
    status.refresh = force ? lotteryStatus().refresh + 1 : 0;
    // The day's set reaches the record at once, even though it is delivered later, so that a save
    // made meanwhile cannot put yesterday's set back.
    saveLottery(status, force);
}

// Writes the whole record, not single fields, so status must come from a recent copy.
void EnergyLotteryManager::saveLottery(const EnergyLotteryStatus& status, bool saveNow) {
    ApiPendingActions::Instance().addAction(makeRef<EnergyLotterySaveAction>(status),
                                            saveNow ? PendingActionMode::SaveImmediately
                                                    : PendingActionMode::SaveLater);
}

void EnergyLotteryManager::scheduleNotification() const {
    const EnergyLotteryStatus& status = lotteryStatus();
    if (status.scratchedCount() < maxSessionsPerDay()) {
        PushNotificationsManager::scheduleEnergyLotteryNotification(nextLotteryTime());
    }
    // A video or a crystal scratch could still give one more ticket today.
    const bool canBuyMore = canShowVideo() || canBuyScratchWithCrystals();
    // The reminder must still fall in this slot's open time: at 09:30 in an 08:00 to 12:00 slot,
    // 10:30 fits; at 11:15, 12:15 does not and no reminder is scheduled.
    const BackendTime reminder = BackendTime::Now() + HOUR;
    const BackendTime slot = getThisLotteryTime();
    if (!isAllScratched() && canBuyMore && reminder.inRange(slot, slot + lotteryAvailableTime())) {
        PushNotificationsManager::scheduleEnergyLotteryRVReminderNotification(reminder);
    } else if (isAllScratched() && !canBuyMore) {
        PushNotificationsManager::cancelNotification(
            NotificationsInfoHolder::PUSH_ID_ENERGY_LOTTERY_RV_ENCOURAGE);
    }
}

// Scratched prizes of 10 and 25 are logged as 2 tickets and a total of 35; a set with nothing
// scratched is not logged.
void EnergyLotteryManager::logLastLottery() const {
    const EnergyLotteryStatus& status = lotteryStatus();
    if (status.tickets.empty() || !status.startTime.isTimeSet()) {
        return;
    }
    int total = 0;
    for (const EnergyScratchTicket& ticket : status.tickets) {
        total += ticket.scratched ? ticket.prize : 0;
    }
    if (total > 0 && AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logFinishedEnergyLottery(status.startTime,
                                                              status.scratchedCount(), total);
    }
}
