/*
 * Works out the player's energy from a stored record and the clock, and queues a change as a new
 * copy of that record. calculateEnergyMetrics publishes the current values into the subjects and
 * leaves the record alone. A change edits a copy, as a rule from freshEnergyValues, which has
 * already credited the units due, and hands it to the pending actions. maxEnergy_ bounds both the
 * regrowth and the full state, so init sets it before the values that depend on it. A player
 * update arrives in onLocalPlayerUpdate, which renews the maximum, then the published values, and
 * then takes over what was bought.
 */
#include "economy/energy/energy_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/new_analytics_manager.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "core/text/time_utils.h"
#include "economy/energy/energy_actions.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/rewards/event_tables.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "platform/base/main_loop.h"

#include <algorithm>
#include <array>
#include <fmt/core.h>

namespace {

/// The refills' prices, the first of each day's first: a refill beyond the table costs the
/// step more than the one before.
const std::vector<int>& refillPriceSteps() {
    // Read once, at the first call; the reference stays valid from then on.
    static const std::vector<int> steps = EventTables::file("energy").readArrayInt("refillPrices");
    return steps;
}
constexpr EventTables::Figure<int> CRYSTALS_AMOUNT_STEP{"energy", "refillPriceStep"};
// Names the part of the maximum in extraEnergy_ that comes from the record's timed grants.
constexpr const char* BOUGHT_EXTRA_ENERGY_KEY = "bought";

const PlayerEnergyInfo& stored() {
    return *LocalApi::Instance().currentPlayer()->energyInfo;
}

void saveOnBackend(PlayerEnergyInfo info) {
    ApiPendingActions::Instance().addAction(makeRef<EnergyStatusSaveAction>(std::move(info)));
}

/// The grant goes ahead of the save that holds its energy, as the backend bounds the save by it.
void saveGrant(PlayerEnergyInfo info, int amount, GrantSource source) {
    ApiPendingActions::Instance().addAction(makeRef<EnergyGrantAction>(amount, std::move(source)));
    saveOnBackend(std::move(info));
}

// Without a valid time this is false, so the stored step goes on counting until the day can be
// told.
bool isNewRefillDay(const PlayerEnergyInfo& info) {
    return BackendTime::isTimeValid() &&
           !BackendTime::isSameDeviceDay(info.lastRefillTime, BackendTime::Now());
}

// Three refills bought yesterday leave a stored step of 3, which reads as 0 today though the
// record has not been changed yet.
int todaysRefillStep(const PlayerEnergyInfo& info) {
    return isNewRefillDay(info) ? 0 : info.energyRefillStep;
}

BackendTime unlimitedEnd(const PlayerEnergyInfo& info) {
    return info.unlimitedEnergyStart + info.unlimitedEnergyDuration;
}

// The end itself is outside: when it equals now, the unlimited time is over.
bool isUnlimited(const PlayerEnergyInfo& info) {
    return BackendTime::isTimeValid() && unlimitedEnd(info) > BackendTime::Now();
}

// A running period keeps its start and grows: 30 minutes with 10 left, plus another 30, makes a
// duration of 60 that ends 40 minutes from now. Otherwise start and duration begin anew, or the
// time since the old start would eat into the new grant.
void addUnlimitedEnergyValues(PlayerEnergyInfo& info, std::int64_t duration) {
    if (!isUnlimited(info)) {
        info.unlimitedEnergyStart = BackendTime::BackendNow();
        info.unlimitedEnergyDuration = 0;
    }
    info.unlimitedEnergyDuration += duration;
}

// Shared by addEnergy and refillEnergy. The pending energy notifications are cancelled because the
// grant changes when the energy will be full.
void reportGrant(int amount, RefererCategory category, GameEconomyAnalyticsType analyticsType,
                 const CurrentEvent& currentEvent, const std::optional<std::string>& productId) {
    AnalyticsManager::Instance().logGameEconomyEvent(analyticsType, GameEconomyType::Earned,
                                                     PaymentCurrency::Energy, amount, category,
                                                     currentEvent, productId);
    NewAnalyticsManager::Instance().addEnergy(amount);
    PushNotificationsManager::cancelNotification("fullEnergy");
    PushNotificationsManager::cancelNotification("halfEnergy");
}

} // namespace

void EnergyManager::init() {
    videoRefillEnergyAmounts_ = RemoteConfig::getIntEntryArray("energy", "refill.rv.step");
    // getEnergyForVideo indexes this list up to its last element, so it must never stay empty.
    if (videoRefillEnergyAmounts_.empty()) {
        videoRefillEnergyAmounts_ = {DEFAULT_ENERGY_FOR_VIDEO};
    }
    recalculateMaxEnergy();
    LocalApi::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                                {this, [this] { onLocalPlayerUpdate(); }});
}

// Nothing is saved here: the units that have come back are only added to the published amount. The
// amount must be set before the full state, which is read from it.
void EnergyManager::calculateEnergyMetrics() {
    refillStep_.setValue(todaysRefillStep(stored()));
    energyAmount_.setValue(stored().energy + getEnergyRespawned(stored()));
    isEnergyFull_.setValue(energyAmount_.value() >= maxEnergy_.value());
    isUnlimited_.setValue(isUnlimitedEnergy());
}

bool EnergyManager::hasEnoughEnergy(int energyToUse) {
    calculateEnergyMetrics();
    return isUnlimited_.value() || energyAmount_.value() >= energyToUse;
}

bool EnergyManager::useEnergy(int energyToUse, const CurrentEvent& currentEvent) {
    if (!hasEnoughEnergy(energyToUse)) {
        return false;
    }
    if (!isUnlimitedEnergy()) {
        PlayerEnergyInfo info = freshEnergyValues();
        // Taken before the subtraction, which would hide that the energy was full. Resting means
        // that no countdown to a next unit is running.
        const bool wasResting =
            info.energy >= maxEnergy_.value() || !info.nextEnergyTime.isTimeSet();
        info.energy -= energyToUse;
        const BackendTime latest = BackendTime::BackendNow() + REFILL_INTERVAL;
        // The countdown starts when spending takes resting energy below the maximum. With a
        // maximum of 100, going from 100 to 95 sets it one interval ahead, going from 120 to 110
        // starts nothing, and a further use at 95 keeps the running one, so the progress towards
        // the next unit is not lost. A time more than one interval away is pulled back to one.
        if ((wasResting && info.energy < maxEnergy_.value()) || info.nextEnergyTime > latest) {
            info.nextEnergyTime = latest;
        }
        saveOnBackend(std::move(info));
        scheduleEnergyNotifications();
        NewAnalyticsManager::Instance().useEnergy(energyToUse);
    }
    // Logged under unlimited energy too, where nothing is subtracted or saved.
    AnalyticsManager::Instance().logGameEconomyEvent(
        GameEconomyAnalyticsType::Standalone, GameEconomyType::Consumed, PaymentCurrency::Energy,
        energyToUse, RefererCategory::MergeUseEnergy, currentEvent, std::nullopt);
    return true;
}

void EnergyManager::addEnergy(int addedEnergy, RefererCategory category,
                              GameEconomyAnalyticsType analyticsType,
                              const CurrentEvent& currentEvent,
                              const std::optional<std::string>& productId) {
    // makeEnergyFull passes zero or less when the energy is already at or above the maximum, and
    // ends here without a save.
    if (addedEnergy < 1) {
        return;
    }
    PlayerEnergyInfo info = freshEnergyValues();
    addEnergyTo(info, addedEnergy);
    // What paid the grant gives its id as the product's: an item on the board, a video...
    saveGrant(std::move(info), addedEnergy, {enumName(category), productId.value_or("")});
    reportGrant(addedEnergy, category, analyticsType, currentEvent, productId);
}

// Grants just the difference, measured after the units due are counted: 92 of 100 gives 8.
void EnergyManager::makeEnergyFull(RefererCategory category, const CurrentEvent& currentEvent) {
    calculateEnergyMetrics();
    addEnergy(maxEnergy_.value() - energyAmount_.value(), category,
              GameEconomyAnalyticsType::Standalone, currentEvent, "energy_refill");
}

// A negative amount counts as 0. The record goes out in an action of its own, with no grant and no
// analytics.
void EnergyManager::cheatAddEnergy(int addedEnergy) {
    PlayerEnergyInfo info = freshEnergyValues();
    addEnergyTo(info, std::max(addedEnergy, 0));
    ApiPendingActions::Instance().addAction(makeRef<EnergyCheatSaveAction>(std::move(info)));
}

std::int64_t EnergyManager::getTimeTillNext() {
    calculateEnergyMetrics();
    if (isEnergyFull_.value()) {
        return 0;
    }
    // The fresh copy has its time moved past the units already due, so this measures to the first
    // one still to come.
    return freshEnergyValues().nextEnergyTime.timeSince(BackendTime::Now());
}

// With three listed prices lastListed is 2, so step 4 costs the last price plus twice the step
// figure. The table needs at least one price, and a negative step takes the first.
int EnergyManager::getCorrectRefillPrice() const {
    const int step = todaysRefillStep(stored());
    const std::vector<int>& prices = refillPriceSteps();
    const int lastListed = Lists::count(prices) - 1;
    if (step <= lastListed) {
        return prices[static_cast<std::size_t>(std::max(step, 0))];
    }
    return prices.back() + CRYSTALS_AMOUNT_STEP * (step - lastListed);
}

// The transaction's name is built before the step is raised, so the day's first paid refill is
// "energy-refill:0".
void EnergyManager::refillEnergy(int crystalsPrice, const CurrentEvent& currentEvent) {
    CrystalsManager::Instance().subtractCrystals(
        fmt::format("energy-refill:{}", todaysRefillStep(stored())), crystalsPrice,
        RefererCategory::EnergyPopUp, TransactionBenefit::energyBenefit(maxEnergy_.value()),
        currentEvent);

    PlayerEnergyInfo info = freshEnergyValues();
    // The fresh copy has already set the step back to 0 on a new day, so the first paid refill
    // stores 1. The time is stored with it, as it tells which day the step belongs to.
    if (crystalsPrice != 0) {
        ++info.energyRefillStep;
        info.lastRefillTime = BackendTime::BackendNow();
    }
    // A fixed amount, whatever is left, so a refill can take the energy above the maximum.
    addEnergyTo(info, DEFAULT_MAX_ENERGY);
    saveGrant(std::move(info), DEFAULT_MAX_ENERGY,
              {enumName(RefererCategory::EnergyPopUp), "energy-refill"});
    reportGrant(DEFAULT_MAX_ENERGY, RefererCategory::EnergyPopUp,
                GameEconomyAnalyticsType::PartOfEvent, currentEvent, "energy-refill");
}

// Either the wait is over or a series is under way. With a series of 3 the stored steps go 1, 2,
// 0: after the third video the step is 0 and only the wait opens the next one.
bool EnergyManager::canWatchVideoForEnergy() const {
    return BackendTime::Now() >= getTimeToNextEnergyForVideo() || getCorrectVideoRefillStep() != 0;
}

int EnergyManager::getCorrectVideoRefillStep() const {
    return BackendTime::Now() >= getTimeToNextEnergyForVideo() ? 0 : stored().energyVideoRefillStep;
}

// Steps past the end of the list keep its last amount: a list of 10 and 5 gives 10, 5, 5.
int EnergyManager::getEnergyForVideo() const {
    const int lastStep = Lists::count(videoRefillEnergyAmounts_) - 1;
    return videoRefillEnergyAmounts_[std::clamp(getCorrectVideoRefillStep(), 0, lastStep)];
}

BackendTime EnergyManager::getTimeToNextEnergyForVideo() const {
    return stored().lastEnergyForVideoTime +
           MonetizationManager::Instance().policy().energyVideoInterval;
}

// Records a watched video: the next step and the moment from which the wait is measured. That
// moment needs a valid time, so without one nothing is saved.
void EnergyManager::planNextEnergyForVideo() {
    if (!BackendTime::isTimeValid()) {
        return;
    }
    const int nextStep = getCorrectVideoRefillStep() + 1;
    const int seriesLength = MonetizationManager::Instance().policy().energyVideoMaxSteps;
    PlayerEnergyInfo info = freshEnergyValues();
    info.energyVideoRefillStep = nextStep < seriesLength ? nextStep : 0;
    info.lastEnergyForVideoTime = BackendTime::BackendNow();
    saveOnBackend(std::move(info));
}

void EnergyManager::resetEnergyForVideo() {
    PlayerEnergyInfo info = freshEnergyValues();
    // Only the time is cleared; the step in the series stays as stored.
    info.lastEnergyForVideoTime = BackendTime::Unknown;
    saveOnBackend(std::move(info));
}

bool EnergyManager::isUnlimitedEnergy() const {
    return isUnlimited(stored());
}

BackendTime EnergyManager::getUnlimitedEnergyEndTime() const {
    return unlimitedEnd(stored());
}

void EnergyManager::addUnlimitedEnergy(std::int64_t duration) {
    // The stored values will do here, as energy and nextEnergyTime stay a matching pair and the
    // units due can still be worked out later.
    PlayerEnergyInfo info = stored();
    addUnlimitedEnergyValues(info, duration);
    saveOnBackend(std::move(info));
}

// Only the record changes here. The maximum follows in onLocalPlayerUpdate, which sums the grants
// still running.
void EnergyManager::buyExtraEnergy(const ExtraEnergy& extraMaxEnergy) {
    PlayerEnergyInfo info = freshEnergyValues();
    info.extraEnergyInfo.addInfo(extraMaxEnergy, BackendTime::BackendNow());
    saveOnBackend(std::move(info));
}

void EnergyManager::setExtraEnergy(const std::string& id, int amount) {
    // Each player update comes through here, so an unchanged amount must not set off a
    // recalculation.
    if (extraEnergy_.valueOr(id) != amount) {
        extraEnergy_.set(id, amount);
        recalculateMaxEnergy();
    }
}

void EnergyManager::onLocalPlayerUpdate() {
    // Expiry cannot be judged without a valid time, so the part set before stays until then.
    if (BackendTime::isTimeValid()) {
        setExtraEnergy(BOUGHT_EXTRA_ENERGY_KEY,
                       stored().extraEnergyInfo.getExtraEnergy(BackendTime::Now()));
    }
    calculateEnergyMetrics();
    if (stored().hasBoughtEnergy()) {
        applyBoughtEnergy();
    }
}

Task<void> EnergyManager::applyBoughtEnergy() {
    // Not from inside the notification, which the queue may be in the middle of.
    co_await nextFrame();
    co_await waitUntil(BackendTime::isTimeValid);
    // Checked again after the waits: the manager may be gone, or a task started by an earlier
    // update may have taken over the purchase already.
    if (!isInstanceActive() || !stored().hasBoughtEnergy()) {
        co_return;
    }

    PlayerEnergyInfo info = freshEnergyValues();
    addEnergyTo(info, info.boughtEnergy);
    if (info.boughtEnergyTime > 0) {
        addUnlimitedEnergyValues(info, info.boughtEnergyTime);
    }
    if (info.boughtExtraEnergy) {
        info.extraEnergyInfo.addInfo(*info.boughtExtraEnergy, BackendTime::BackendNow());
    }
    // Held back for the save, so that the two are stored together or not at all.
    ApiPendingActions::Instance().addActionLater(
        makeRef<EnergyUseBoughtEnergyAction>(info.boughtEnergy, info.boughtEnergyTime));
    saveOnBackend(std::move(info));
}

// The first unit is due at nextEnergyTime and one more after each interval. With an interval of
// 120000 ms and 250000 ms overdue, 250000 / 120000 + 1 gives 3. The result is capped at what is
// missing, in 64 bits before the cast, so a long absence cannot overflow the int.
int EnergyManager::getEnergyRespawned(const PlayerEnergyInfo& info) const {
    const int missing = maxEnergy_.value() - info.energy;
    if (missing < 1 || !BackendTime::isTimeValid()) {
        return 0;
    }
    const std::int64_t overdue = BackendTime::Now().timeSince(info.nextEnergyTime);
    if (overdue <= 0) {
        return 0;
    }
    return static_cast<int>(std::min<std::int64_t>(missing, overdue / REFILL_INTERVAL + 1));
}

PlayerEnergyInfo EnergyManager::freshEnergyValues() const {
    PlayerEnergyInfo info = stored();
    // Step and time move together; with the time alone, yesterday's step would count as today's.
    if (isNewRefillDay(info)) {
        info.energyRefillStep = 0;
        info.lastRefillTime = BackendTime::BackendNow();
    }
    const int respawned = getEnergyRespawned(info);
    info.energy += respawned;
    // Moves on by the units credited, or they would be counted again. In the example of 250000 ms
    // overdue, 3 units move the time 360000 ms, to 110000 ms from now. Where the maximum cut the
    // units short it may stay in the past, which useEnergy and addEnergyTo deal with.
    info.nextEnergyTime += respawned * REFILL_INTERVAL;
    return info;
}

// Does not cap the energy. At the maximum or above, the countdown is cleared, and the next use
// that goes below starts it.
void EnergyManager::addEnergyTo(PlayerEnergyInfo& info, int amount) const {
    info.energy += amount;
    if (info.energy >= maxEnergy_.value()) {
        info.nextEnergyTime = BackendTime::Unknown;
        return;
    }
    const BackendTime now = BackendTime::BackendNow();
    // A past time would be counted as regrown units at the next read, so it moves to the next tick
    // of the same cycle: 250000 ms past with an interval of 120000 is 10000 into the cycle, so
    // 110000 remain.
    if (info.nextEnergyTime.isTimeSet() && info.nextEnergyTime <= now) {
        const std::int64_t intoCycle = now.timeSince(info.nextEnergyTime) % REFILL_INTERVAL;
        info.nextEnergyTime = now + (REFILL_INTERVAL - intoCycle);
    }
}

void EnergyManager::recalculateMaxEnergy() {
    int maximum = DEFAULT_MAX_ENERGY;
    for (const auto& [id, amount] : extraEnergy_) {
        maximum += amount;
    }
    maxEnergy_.setValue(maximum);
    // The amount and the full state both depend on the maximum, so they are published after it.
    calculateEnergyMetrics();
}

// The wait does not look at the energy left: with a maximum of 100 it is 120 intervals, enough to
// fill from zero with 20 to spare.
void EnergyManager::scheduleEnergyNotifications() const {
    constexpr int SPARE_UNITS = 20;
    PushNotificationsManager::scheduleFullEnergyNotification({
        .firstPushInterval = (maxEnergy_.value() + SPARE_UNITS) * REFILL_INTERVAL,
        .repeatInterval = TimeUtilsMS::days(1),
        .repeatTimes = 2,
    });
}
