/*
 * Runs the payback event: it starts and ends it, counts the crystals spent meanwhile and pays a
 * share of them back. State lives in two places, the event's record in eventData_ and the sum
 * spent in a wallet balance. Wallet subtractions reach addPayback through the subscription made in
 * init, and collectReward later turns the balance into crystals. Changes to the record go through
 * updateOnBackend, which updates the local copy and queues the save; a player update replaces that
 * copy.
 */
#include "payback/crystals_pay_back_event_manager.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "app/config/remote_defaults.h"
#include "app/events/event_window.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/remote_config/remote_config.h"
#include "services/analytics/statistics2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using Self = CrystalsPayBackEventManager;

/// The publisher's own names, as its reports expect them.
namespace CrystalPayBackEventAnalytics {

constexpr const char* PAYBACK_EVENT_START = "Payback event start";
constexpr const char* PAYBACK_EVENT_END = "Payback event end";
constexpr const char* CRYSTALS_EARNED = "crystalEarnded";
constexpr const char* CRYSTALS_SPENT = "crystalsSpent";
constexpr const char* NUMBER_OF_PURCHASES = "numberOfPurchases";

} // namespace CrystalPayBackEventAnalytics

// The fallbacks passed by the getters below are in each setting's own unit: hours, days, a level
// or crystals.
int remoteInt(const char* key, int fallback) {
    return RemoteConfig::getInt(Self::FEATURE_KEY, key, fallback);
}

} // namespace

void CrystalsPayBackEventManager::init() {
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(), {this, [this](const Ref<Player>& player) {
                                          // An update without a player keeps the record already
                                          // held.
                                          if (player) {
                                              eventData_ = *player->ongoingEvents.payBackEventData;
                                          }
                                      }});
    CrystalsManager::Instance().subtracted().subscribe(
        LocalApi::ManagersContext(), {this, [this](int amount) { addPayback(amount); }}, true);
}

bool CrystalsPayBackEventManager::isEventRepetitive() {
    return RemoteConfig::getBool(FEATURE_KEY, REPEAT_EVENT_CONFIG);
}

int CrystalsPayBackEventManager::eventDurationHours() {
    return remoteInt(EVENT_DURATION_HOURS_CONFIG, 24);
}

int CrystalsPayBackEventManager::intervalBetweenEventsDays() {
    return remoteInt(EVENT_INTERVAL_DAYS_CONFIG, 15);
}

int CrystalsPayBackEventManager::minLevel() {
    return remoteInt(MIN_LEVEL_CONFIG, 10);
}

int CrystalsPayBackEventManager::crystalsForStart() {
    return remoteInt(MIN_CRYSTALS_CONFIG, 50);
}

float CrystalsPayBackEventManager::partOfPayback() {
    return RemoteDefaults::getFloat(FEATURE_KEY, PART_OF_PAYBACK_CONFIG);
}

bool CrystalsPayBackEventManager::isFeatureEnabled() {
    return GameFeatures::payBackFeature();
}

// Read from the wallet, not from the event's record, so it drops to 0 as soon as collectReward has
// emptied the balance.
int CrystalsPayBackEventManager::spentCrystals() {
    return BalancesManager::Instance().getBalance(PAYBACK_BALANCE_KEY).value();
}

int CrystalsPayBackEventManager::payBack() {
    // In single precision, as the share was always taken; halves go to the even neighbour.
    const float share = partOfPayback() * static_cast<float>(spentCrystals());
    // With a share of a tenth, 85 spent gives 8.5 and pays 8, while 95 gives 9.5 and pays 10.
    return static_cast<int>(std::nearbyint(share));
}

// With a share of a tenth and 40 spent, the search starts at 93, finds that 95 is the first total
// to round to 10, and returns 55. With 95 or more spent it returns 0.
int CrystalsPayBackEventManager::crystalsToSpendForPayback() {
    const float part = partOfPayback();
    // Written as a negation so that a NaN share is caught too; without a positive share the search
    // below would not end.
    if (!(part > 0)) {
        return -1;
    }
    const auto paidFor = [part](int64_t spent) {
        // Must round exactly as payBack does and use the same limit as needToCollectReward, or the
        // number shown would disagree with the payout.
        return std::nearbyint(part * static_cast<float>(spent)) > 9;
    };
    const int64_t spent = spentCrystals();
    // From just below where the share first reaches 9.5, up to the first sum that pays.
    int64_t total = std::max(spent, static_cast<int64_t>(9.5f / part) - 2);
    while (!paidFor(total)) {
        ++total;
    }
    // A tiny share can put the total beyond the range of int, so the difference is capped before
    // the cast.
    return static_cast<int>(std::min<int64_t>(total - spent, INT32_MAX));
}

bool CrystalsPayBackEventManager::isEventActive() const {
    const BackendTime start = eventData_.paybackEventStartTime;
    // Runs through the end's own millisecond.
    return start.isTimeSet() &&
           !EventWindow{start, eventDuration()}.isPastEnd(BackendTime::Now()) && isFeatureEnabled();
}

// With no start recorded, getEventStartTime gives the present moment, so a first event has no
// waiting time. After an event's end it gives a moment beyond the pause.
bool CrystalsPayBackEventManager::isEventTime() const {
    return EventWindow{getEventStartTime(false), eventDuration()}.hasStarted(BackendTime::Now());
}

// A recorded start means the player has had an event, so another one needs the repeat setting.
bool CrystalsPayBackEventManager::canRepeatEvent() const {
    return !eventData_.paybackEventStartTime.isTimeSet() || isEventRepetitive();
}

bool CrystalsPayBackEventManager::canStartEvent() const {
    return CrystalsManager::Instance().crystals().value() >= crystalsForStart() &&
           LevelManager::currentLevel() >= minLevel() && isEventTime() && !isEventActive() &&
           isFeatureEnabled() && canRepeatEvent();
}

bool CrystalsPayBackEventManager::tryToStartEvent() {
    if (!canStartEvent()) {
        return false;
    }
    startEvent();
    return true;
}

// Checks no conditions itself; tryToStartEvent does, and forceStartEvent skips them on purpose.
// The record is stored before the signal goes out, so listeners already see the new start and a
// count of 0.
void CrystalsPayBackEventManager::startEvent() {
    CrystalsPayBackEventData record = eventData_;
    record.paybackEventStartTime = BackendTime::Now();
    record.crystalsPurchaseCount = 0;
    updateOnBackend(record, PendingActionMode::SaveImmediately);
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logInGameEventStart(eventInfo());
    }
    Statistics2::logEvent(CrystalPayBackEventAnalytics::PAYBACK_EVENT_START);
    signalOnEventStart.emit();
}

// The second condition excludes a player who has never had an event and so has nothing to finish.
bool CrystalsPayBackEventManager::canFinishEvent() const {
    return !isEventTime() && eventData_.paybackEventStartTime.isTimeSet();
}

bool CrystalsPayBackEventManager::tryToFinishEvent() {
    if (!canFinishEvent()) {
        return false;
    }
    CrystalsPayBackEventData record = eventData_;
    // Once the event has ended, this puts the earliest next start in place of the old one. The
    // purchase count is kept until startEvent resets it, so logEventEnd can still report it.
    record.paybackEventStartTime = getEventStartTime(false);
    updateOnBackend(record, PendingActionMode::SaveLater);
    signalOnEventFinished.emit();
    return true;
}

BackendTime CrystalsPayBackEventManager::getEventStartTime(bool forced) const {
    const BackendTime now = BackendTime::Now();
    const BackendTime stored = eventData_.paybackEventStartTime;
    if (forced || !stored.isTimeSet()) {
        return now;
    }
    const BackendTime end = stored + eventDuration();
    // The end's own millisecond still belongs to the event, as in isEventActive. With 24 hours and
    // a pause of 15 days, an event started on day 0 gives its own start until day 1, and then day
    // 16.
    if (now.timeSince(end) >= 1) {
        return end + intervalBetweenEvents();
    }
    return stored;
}

// The order matters: the amount and the log both read the spent balance, so it is emptied last.
// With 200 spent and a share of a tenth, 20 is logged and paid, then 200 is subtracted. The
// minimum of needToCollectReward is not checked here, so callers must ask it first.
void CrystalsPayBackEventManager::collectReward() {
    const int amount = payBack();
    logEventEnd();
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, TransactionBenefit::crystalsBenefit(amount),
        RefererCategory::CrystalsPayBackEvent, eventInfo(), "");
    BalancesManager::Instance().subtractFromBalance(PAYBACK_BALANCE_KEY, spentCrystals(),
                                                    PendingActionMode::SaveImmediately);
}

// Adds the amount to the balance but only one to the count: spending 30 and then 20 adds 50
// crystals and 2 purchases.
void CrystalsPayBackEventManager::addPayback(int crystalsSubtracted) {
    if (!isEventActive() || crystalsSubtracted <= 0) {
        return;
    }
    BalancesManager::Instance().addToBalance(PAYBACK_BALANCE_KEY, crystalsSubtracted);
    CrystalsPayBackEventData record = eventData_;
    ++record.crystalsPurchaseCount;
    updateOnBackend(record, PendingActionMode::SaveLater);
}

void CrystalsPayBackEventManager::logEventEnd() const {
    using namespace CrystalPayBackEventAnalytics;
    Statistics2::logEvent(PAYBACK_EVENT_END,
                          {{CRYSTALS_EARNED, payBack()},
                           {CRYSTALS_SPENT, spentCrystals()},
                           {NUMBER_OF_PURCHASES, eventData_.crystalsPurchaseCount}});
}

void CrystalsPayBackEventManager::updateOnBackend(const CrystalsPayBackEventData& record,
                                                  PendingActionMode mode) {
    // The local copy changes first, so the getters give the new values without waiting for the
    // save. The queued action writes the same record into the player, which is where init's
    // subscription reads it from.
    eventData_ = record;
    ApiPendingActions::Instance().addAction(makeRef<CrystalsPayBackEventPendingAction>(record),
                                            mode);
}
