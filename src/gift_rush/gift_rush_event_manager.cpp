/*
 * Runs the event from one small record: its end, the current step and the average check saved at
 * the start. Whether the event is active, which ladder applies and when the next window opens are
 * all worked out from that record and the clock. Changes are made on a copy, which updateOnBackend
 * stores locally and queues for saving. A claim goes through goToNextStep, which either announces
 * the next step or finishes the event, and the signals follow the stored record so that listeners
 * read the new state.
 */
#include "gift_rush/gift_rush_event_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/session_manager.h"
#include "app/config/game_features.h"
#include "app/events/event_window.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/payments_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"

#include <cmath>

namespace {

using Type = GiftRushOfferPurchaseType;

// Both minimums are inclusive: with MIN_LEVEL at 4, level 4 passes as 4 > 3, and level 3 does not.
bool isPlayerReady() {
    return LevelManager::currentLevel() > GiftRushEventManager::MIN_LEVEL - 1 &&
           SessionManager::getLaunchOnTheDevice() > GiftRushEventManager::MIN_SESSIONS_COUNT - 1;
}

} // namespace

void GiftRushEventManager::init() {
    // The ladders come first, because the purchase handler and the planning of reminders below
    // look up offers in them.
    giftRushRewards_ = std::make_unique<GiftRushRewardsData>();
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(), {this, [this](const Ref<Player>& player) {
                                          if (player) {
                                              // A copy, replaced as a whole at each player update,
                                              // so pointers or references into the old values must
                                              // not be relied on to keep them.
                                              giftRushEvent_ = *player->ongoingEvents.giftRushEvent;
                                          }
                                      }});
    PaymentsManager::Instance().purchaseConfirmed().subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const PaymentProductId& product) { onPurchaseConfirmed(product); }}, true);
    schedulePushNotifications();
}

bool GiftRushEventManager::isFeatureEnabled() {
    return GameFeatures::giftRushFeature();
}

bool GiftRushEventManager::isEventActive() const {
    // Runs through the end's own millisecond, from whenever it was started.
    const BackendTime end = giftRushEvent_.giftRushEventEndDate;
    // The unset end is ruled out before a window is built from it. The step counts too: with seven
    // gifts, step 7 makes the event inactive even if its end lies ahead. Without a payer group the
    // count is 0, so nothing is active.
    return end.isTimeSet() &&
           !EventWindow::endingAt(end, EVENT_DURATION).isPastEnd(BackendTime::Now()) &&
           isFeatureEnabled() && getCurrentStep() < offersCount();
}

// Looks only at the calendar, not at the player's level or progress. Before the first event the
// end is reckoned from the present, so the window counts as open straight away.
bool GiftRushEventManager::isEventTime() const {
    return EventWindow::endingAt(getEventEndTime(false), EVENT_DURATION)
        .hasStarted(BackendTime::Now());
}

// The window stays open while an event runs, so the test for an active one is what keeps a second
// start from setting the step back to 0.
bool GiftRushEventManager::canStartEvent() const {
    return isEventTime() && isPlayerReady() && !isEventActive() && isFeatureEnabled();
}

bool GiftRushEventManager::tryToStartEvent() {
    if (!canStartEvent()) {
        return false;
    }
    startEvent();
    return true;
}

// Skips the checks of canStartEvent, so callers other than the debug panel should go through
// tryToStartEvent. The check is frozen here, which keeps the offers the same for the whole event
// whatever the player buys meanwhile. With the usual rounding 10.5 becomes 10 and stays in the
// group 7 to 10, while 15.5 becomes 16 and falls in 16 to 20.
void GiftRushEventManager::startEvent(bool forced) {
    PlayerGiftRushEvent record = giftRushEvent_;
    // Read before the record is replaced, as the next window is counted from the previous end.
    record.giftRushEventEndDate = getEventEndTime(forced);
    record.currentStep = 0;
    // Halves go to the even neighbour, as the payer groups were drawn up.
    record.savedTotalCheck =
        static_cast<int>(std::nearbyint(static_cast<double>(PayerStatistics::getAverageCheck())));
    updateOnBackend(record, PendingActionMode::SaveImmediately);
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logInGameEventStart(eventInfo());
    }
    // Emitted last, when the new end and step can already be read from the manager.
    signalOnEventStart.emit();
}

bool GiftRushEventManager::canFinishEvent() const {
    return (!isEventTime() && giftRushEvent_.giftRushEventEndDate.isTimeSet()) ||
           getCurrentStep() >= offersCount();
}

bool GiftRushEventManager::tryToFinishEvent() {
    if (!canFinishEvent()) {
        return false;
    }
    PlayerGiftRushEvent record = giftRushEvent_;
    record.giftRushEventEndDate = BackendTime::Now();
    updateOnBackend(record, PendingActionMode::SaveLater);
    signalOnEventFinished.emit();
    return true;
}

// Take a stored end on day 10 and an interval of six days. On day 9, and at the very moment of the
// end, the answer is day 10. On day 11 it is 10 + 6 + 3 = day 19, for a window that opens on day
// 16. Forced, or with no stored end, it is three days from now.
BackendTime GiftRushEventManager::getEventEndTime(bool forced) const {
    const BackendTime now = BackendTime::Now();
    const BackendTime stored = giftRushEvent_.giftRushEventEndDate;
    if (forced || !stored.isTimeSet()) {
        return now + EVENT_DURATION;
    }
    if (now <= stored) {
        return stored;
    }
    return stored + INTERVAL_BETWEEN_EVENTS + EVENT_DURATION;
}

// With seven gifts and the current step at 5 this gives 5 and 6; once the last gift is claimed it
// is empty.
std::vector<int> GiftRushEventManager::getListOfAvailableIndexes() const {
    std::vector<int> indexes;
    for (int index = getCurrentStep(); index < offersCount(); ++index) {
        indexes.push_back(index);
    }
    return indexes;
}

const DailyOffer* GiftRushEventManager::getOfferByIndex(int index) const {
    const GiftRushPayerGroup* group = payerGroup();
    return group ? group->getOfferByDay(index) : nullptr;
}

GiftRushOfferPurchaseType GiftRushEventManager::getOfferTypeByIndex(int index) const {
    return giftRushRewards_->getOfferTypeByIndex(index);
}

std::optional<PaymentProductId> GiftRushEventManager::getRewardPaymentProductId(int index) const {
    const DailyOffer* offer = getOfferByIndex(index);
    return offer ? offer->productId : std::nullopt;
}

// Leaves the step alone: the caller moves on with goToNextStep afterwards. The order matters,
// because the reminder is cancelled only while the event is still active, which it no longer is
// after the last step.
void GiftRushEventManager::applyBenefit(int index) {
    const DailyOffer* offer = getOfferByIndex(index);
    // The step has no offer in this ladder, so nothing is granted.
    if (!offer) {
        return;
    }
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, offer->gift, RefererCategory::GiftRush, eventInfo(),
        "giftRushGift");
    if (getOfferTypeByIndex(index) == Type::RewardedVideo) {
        cancelRVRemindNotification();
    }
}

// Takes the step as claimed without checking it, so each claim must call this exactly once.
// Listeners hear either of a changed step or of the finished event, not both.
void GiftRushEventManager::goToNextStep() {
    PlayerGiftRushEvent record = giftRushEvent_;
    ++record.currentStep;
    const bool hasAnalytics = AnalyticsManager::hasInstance();
    if (hasAnalytics) {
        AnalyticsManager::Instance().logGiftRushNewStep(eventInfo(), record.savedTotalCheck,
                                                        record.currentStep);
    }
    // With seven gifts, moving from 5 to 6 is saved here, and moving from 6 to 7 falls through to
    // the finish.
    if (record.currentStep < offersCount()) {
        updateOnBackend(record, PendingActionMode::SaveLater);
        signalOnCurrentStepChanged.emit();
        checkCurrentStepOffer();
        return;
    }
    if (hasAnalytics) {
        AnalyticsManager::Instance().logGiftRushCollectAllRewards(eventInfo(),
                                                                  record.savedTotalCheck);
    }
    // The step is recorded with the end, in one action.
    giftRushEvent_ = record;
    // Works from giftRushEvent_, so the raised step had to be stored there first: canFinishEvent
    // would otherwise still see the old one and refuse.
    tryToFinishEvent();
}

// Plans from the current window, or from the next if the last has ended. With a stored end on day
// 10 and today day 12, the start is announced for day 16 and the last two reminders count back
// from day 19.
void GiftRushEventManager::schedulePushNotifications() {
    if (!isFeatureEnabled() || !isPlayerReady()) {
        return;
    }
    const BackendTime now = BackendTime::Now();
    const BackendTime end = getEventEndTime(false);
    const BackendTime windowStart = end - EVENT_DURATION;
    if (windowStart <= now) {
        // A new window can be open while the record still holds the previous event's end. Then
        // there is no running step to remind of.
        if (now < giftRushEvent_.giftRushEventEndDate && isEventActive()) {
            checkCurrentStepOffer();
        }
    } else {
        if (!isEventTime() && !isEventActive()) {
            PushNotificationsManager::scheduleGiftRushStartNotification(windowStart);
        }
        PushNotificationsManager::scheduleGiftRushRvRemindNotification(windowStart);
    }
    PushNotificationsManager::scheduleGiftRush2DaysLeftNotification(end);
    PushNotificationsManager::scheduleGiftRush1DayLeftNotification(end);
}

// Reminds of a waiting video gift at the device's next midnight, if the event lasts that long. An
// event that ends at 20:00 today gets no reminder; one that ends tomorrow at 18:00 does.
void GiftRushEventManager::checkCurrentStepOffer() {
    const BackendTime midnight = BackendTime::deviceNextDayTime();
    if (getOfferTypeByIndex(getCurrentStep()) == Type::RewardedVideo &&
        midnight < giftRushEvent_.giftRushEventEndDate) {
        PushNotificationsManager::scheduleGiftRushRvRemindNotification(midnight);
    }
}

// Outside an active event the reminder may be the one planned for the opening of the next window,
// so it is left in place.
void GiftRushEventManager::cancelRVRemindNotification() {
    if (isEventActive()) {
        PushNotificationsManager::cancelNotification(
            NotificationsInfoHolder::PUSH_ID_GIFT_RUSH_RV_REMIND);
    }
}

// Takes the whole record, not a change to it, so callers start from a copy of the present one. The
// local copy is set before the action is queued, and code that runs after this call sees the new
// values.
void GiftRushEventManager::updateOnBackend(const PlayerGiftRushEvent& record,
                                           PendingActionMode mode) {
    // The queue applies it at once, and the record comes back through the player's update.
    giftRushEvent_ = record;
    ApiPendingActions::Instance().addAction(makeRef<UpdateGiftRushEventAction>(record), mode);
}

// Keeps the end and the saved check, and emits no signal, so an open pop-up is not told.
void GiftRushEventManager::restartRewards() {
    PlayerGiftRushEvent record = giftRushEvent_;
    record.currentStep = 0;
    updateOnBackend(record, PendingActionMode::SaveLater);
}

void GiftRushEventManager::setGiftRushPayerGroup(const GiftRushPayerGroup& group) {
    PlayerGiftRushEvent record = giftRushEvent_;
    // Stores a sum that falls within the group: 10 for the group 7 to 10, and the minimum, 28, for
    // the last, which has no maximum.
    record.savedTotalCheck = group.band.maxPurchasesSum.value_or(group.band.minPurchasesSum);
    updateOnBackend(record, PendingActionMode::SaveLater);
}

const std::vector<GiftRushPayerGroup>& GiftRushEventManager::getAllPayerGroupsGameTest() const {
    return giftRushRewards_->getAllPayersGroup();
}

void GiftRushEventManager::onPurchaseConfirmed(const PaymentProductId& product) {
    // The purchase has granted the gift; a store that answered late, or a reply that was lost,
    // brings it here all the same, and only once.
    const int step = getCurrentStep();
    // Confirmations of other products arrive here as well, so only the product of the current paid
    // step counts. A step without a product gives an empty optional, which equals no product.
    if (isEventActive() && getOfferTypeByIndex(step) == Type::RealMoney &&
        getRewardPaymentProductId(step) == product) {
        goToNextStep();
    }
}

// Chosen anew from the saved check at each call. Null before init has built the ladders, or when
// no group holds the sum.
const GiftRushPayerGroup* GiftRushEventManager::payerGroup() const {
    return giftRushRewards_
               ? giftRushRewards_->getPayerGroupByPaymentsSum(giftRushEvent_.savedTotalCheck)
               : nullptr;
}

int GiftRushEventManager::offersCount() const {
    const GiftRushPayerGroup* group = payerGroup();
    return group ? group->offersCount() : 0;
}
