/*
 * Decides who may take part in the Christmas event and when, moves lollipops in and out, and works
 * out which rewards are due. Its methods share the player's record and the lollipop balance, and
 * the commands that grant or spend first ask isEventActive. A purchase spends the price, saves the
 * offer's index, looks for a reached stage and then grants the offer; the stage itself waits for
 * getEventStageReward.
 */
#include "events/christmas/christmas_event_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/session_manager.h"
#include "app/config/game_features.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/pending/record_change.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/experience/experience_manager.h"
#include "economy/monetization/sales_status.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "events/christmas/christmas_table_event.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "tutorials/tutorial_manager.h"

#include <algorithm>
#include <fmt/core.h>

namespace {

/// Every grant of the event goes through the reward chain under its referer.
void grant(const TransactionBenefit& benefit, const char* productId) {
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, benefit, RefererCategory::ChristmasEvent,
        ChristmasEventManager::eventInfo(), std::string(productId));
}

/// The event's calendar, gift, stages and shop, which the server's checks read too.
const JSONObject& table() {
    return EventTables::file("christmas");
}

} // namespace

// The parameter has been moved from by the time rewardsToShow is built, hence this->benefit.
// Members are initialised in declaration order, so benefit must stay declared above rewardsToShow.
ChristmasEventReward::ChristmasEventReward(int level, int purchasesToReach,
                                           TransactionBenefit benefit)
    : level(level), purchasesToReach(purchasesToReach), benefit(std::move(benefit)),
      rewardsToShow(TransactionBenefitProcessor::Instance().getTransactionItems(this->benefit)) {}

ChristmasEventRewards::ChristmasEventRewards()
    : initialReward(0, 0, EventTables::benefitAt(table(), "initialGift")) {
    for (const JSONObject& stage : table().get<std::vector<JSONObject>>("stages")) {
        // A stage's level is its place in the table: the first gets 0, the next 1. obtainedRewards
        // saves these levels, so reordering the table's stages changes what a saved level means.
        eventStageRewards.emplace_back(static_cast<int>(eventStageRewards.size()),
                                       stage.getInt("purchases"),
                                       EventTables::benefitAt(stage, "reward"));
    }
}

void ChristmasEventManager::init() {
    if (!isFeatureEnabled()) {
        return;
    }
    eventReward_ = ChristmasEventRewards();
    eventShop_ = ChristmasEventShop(eventStatus().purchasedItems);
}

bool ChristmasEventManager::isFeatureEnabled() {
    return GameFeatures::christmasEventFeature();
}

const PlayerChristmasEvent& ChristmasEventManager::eventStatus() {
    return *Api::Instance().currentPlayer()->ongoingEvents.christmasEvent;
}

IBehaviorSubjectReadonly<int> ChristmasEventManager::lollipopBalance() {
    return BalancesManager::Instance().getBalance(LOLLIPOP_BALANCE_KEY);
}

int ChristmasEventManager::currentLollipops() {
    return lollipopBalance().value();
}

int ChristmasEventManager::remoteInt(const char* key, int fallback) {
    return RemoteConfig::getInt(RC_KEY, key, fallback);
}

// The calendar

CivilTime ChristmasEventManager::getEventStartDate() {
    return RemoteConfig::getTime(
        RC_KEY, "startDate",
        EventTables::date(table().get<JSONObject>("calendar").get<std::string>("start")));
}

BackendTime ChristmasEventManager::eventStartTime() {
    return BackendTime::createFromDeviceTime(getEventStartDate());
}

EventWindow ChristmasEventManager::eventWindow() {
    return {eventStartTime(), eventDuration()};
}

int64_t ChristmasEventManager::eventDuration() {
    const int days = table().get<JSONObject>("calendar").getInt("days");
    // The remote number of days wins over the table's. The product is 64 bits wide: 30 days make
    // 2,592,000,000 ms, more than a 32-bit int can hold.
    return static_cast<int64_t>(remoteInt("eventDurationInDays", days)) * DAY;
}

int64_t ChristmasEventManager::getEventRemainingTime() {
    return eventWindow().elapsed(BackendTime::Now());
}

// Queries

bool ChristmasEventManager::canStartEvent() const {
    // Checks that the window has begun, not that it is still open; isEventActive adds the end.
    // With the fallback values, a player needs level 7 and a second launch on the device.
    return ApiOnline::isOnline && eventWindow().hasStarted(BackendTime::Now()) &&
           ExperienceManager::Instance().currentLevel().value() >=
               remoteInt("christmasEventMinLevel", 7) &&
           SessionManager::getLaunchOnTheDevice() >= remoteInt("christmasEventMinSession", 2) &&
           GameFeatures::avatarFeature();
}

bool ChristmasEventManager::isEventActive() const {
    if (!BackendTime::isTimeValid() || !isFeatureEnabled()) {
        return false;
    }
    // A gift from before this start belongs to an earlier December, which is over by now.
    const BackendTime gift = eventStatus().initialRewardTime;
    const bool earlierDecember = gift.isTimeSet() && gift < eventStartTime();
    // An old gift lets a player past this check who cannot start the event now, so that the
    // earlier event's end can still be noted. That is why the return below asks canStartEvent
    // again.
    if (!canStartEvent() && !earlierDecember) {
        return false;
    }
    // The end's own millisecond is neither running nor reported as over.
    const EventWindow window = eventWindow();
    const BackendTime now = BackendTime::Now();
    // sendAnalyticsData sets analyticsSend, which stops a second report; getInitialReward clears
    // it with the next gift.
    if ((earlierDecember || window.isPastEnd(now)) && !eventStatus().analyticsSend) {
        sendAnalyticsData();
    }
    return canStartEvent() && window.isRunning(now);
}

bool ChristmasEventManager::isInitialRewardObtained() const {
    const PlayerChristmasEvent& status = eventStatus();
    if (!status.initialRewardObtained) {
        return false;
    }
    if (status.initialRewardTime.isTimeSet()) {
        return status.initialRewardTime >= eventStartTime();
    }
    // A gift without a time cannot be compared with the start, so it counts until the end of its
    // event is noted.
    return !status.analyticsSend;
}

int ChristmasEventManager::numberOfPurchases() const {
    return static_cast<int>(eventStatus().purchasedItems.size());
}

bool ChristmasEventManager::isFinalRewardObtained() const {
    const auto& stages = eventReward_.eventStageRewards;
    // The empty check must come before back(), which needs at least one stage. Outside the event
    // this is false even for a player who got the last reward.
    return isEventActive() && !stages.empty() &&
           Lists::contains(obtainedRewards(), stages.back().level);
}

float ChristmasEventManager::getEventProgress() const {
    if (!isEventActive() || shopOffers().empty()) {
        return 0;
    }
    // The casts come before the division, as whole numbers would give 0 until the last purchase: 3
    // of 15 offers make 0.2. An empty shop has returned above, so the divisor is at least 1.
    return static_cast<float>(numberOfPurchases()) / static_cast<float>(shopOffers().size());
}

std::optional<ChristmasEventReward> ChristmasEventManager::checkForRewards() const {
    const int purchases = numberOfPurchases();
    // Stages are tried in table order. With stages at 5 and 10 purchases, 10 bought and only level
    // 0 obtained, level 1 is returned; with neither obtained, level 0 comes first, and level 1
    // only after that is recorded.
    for (const ChristmasEventReward& stage : eventReward_.eventStageRewards) {
        if (purchases >= stage.purchasesToReach &&
            !Lists::contains(obtainedRewards(), stage.level)) {
            return stage;
        }
    }
    return std::nullopt;
}

bool ChristmasEventManager::canShowPopUp() {
    if (!isEventActive()) {
        return false;
    }
    // Stays at -1 when no unbought offer is found, and then the pop-up has nothing to sell.
    int cheapest = -1;
    for (const Ref<ChristmasOfferItem>& offer : shopOffers()) {
        if (!offer->isPurchased && (cheapest < 0 || offer->price < cheapest)) {
            cheapest = offer->price;
        }
    }
    if (cheapest < 0) {
        return false;
    }
    if (currentLollipops() < cheapest) {
        // exchange returns the old flag and sets it, so merely asking uses up the one opening.
        // With the cheapest offer at 30 and a balance of 20, the first call gives true and later
        // ones false until the balance reaches 30.
        return !std::exchange(popupWasShown_, true);
    }
    return true;
}

// Commands

void ChristmasEventManager::addLollipop(int lollipopsToAdd) {
    if (lollipopsToAdd > 0 && isEventActive()) {
        addLollipopBalance(lollipopsToAdd);
    }
}

void ChristmasEventManager::addLollipopFromTableEvent() {
    addLollipop(lollipopsForOneTaskDone());
}

void ChristmasEventManager::addLollipopBalance(int value) {
    TransactionBenefit lollipops;
    BonusGiftExtensions::addBalance(lollipops, LOLLIPOP_BALANCE_KEY, value);
    grant(lollipops, "lollipops");
}

bool ChristmasEventManager::spendLollipop(int price) {
    // The checks come before any change. A price below 1 is refused because the balance check
    // alone would let a negative one through.
    if (price < 1 || !isEventActive() || currentLollipops() < price) {
        return false;
    }
    BalancesManager::Instance().subtractFromBalance(LOLLIPOP_BALANCE_KEY, price,
                                                    PendingActionMode::SaveImmediately);
    updateEventOnBackend();
    return true;
}

bool ChristmasEventManager::tryToPurchaseChristmasOfferItem(
    ChristmasOfferItem& offerItem, std::optional<ChristmasEventReward>& newObtainedReward) {
    // Cleared first, so a refused purchase cannot leave the caller with the reward of an earlier
    // one.
    newObtainedReward.reset();
    // A bought offer has no buy button; refusing it here too keeps the record free of repeats.
    if (!isEventActive() || offerItem.isPurchased ||
        Lists::contains(eventStatus().purchasedItems, offerItem.index) ||
        !spendLollipop(offerItem.price)) {
        // spendLollipop is the last term of the condition, so lollipops are taken only after the
        // other checks have passed.
        return false;
    }
    // The index is recorded before checkForRewards, which counts the saved purchases: with 4
    // saved, this one makes 5 and reaches a stage at 5. In the other order that stage would not be
    // found yet.
    changeEvent(
        [&](PlayerChristmasEvent& status) { status.purchasedItems.push_back(offerItem.index); });
    newObtainedReward = checkForRewards();
    ChristmasEventShop::processRewards(offerItem);

    const std::vector<DecorId>& decors = offerItem.benefit.tasksDecors;
    const std::string productId =
        decors.empty() ? fmt::format("decor.{0}-task{1}-v{2}", "", "", "")
                       : fmt::format("decor.{0}-task{1}-v{2}", decors.front().worldId,
                                     decors.front().taskId, decors.front().serverId);
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logInnerCurrencyUsage(
            productId, offerItem.benefit, offerItem.price, PaymentCurrency::Lollipops,
            {.referer = RefererCategory::ChristmasEvent}, eventInfo());
    }
    return true;
}

void ChristmasEventManager::getEventStageReward(const ChristmasEventReward& stageReward) {
    // Purchases are not compared with purchasesToReach here, so pass a stage that checkForRewards
    // returned. The level saved below makes a repeated call for the same stage do nothing.
    if (!isEventActive() || Lists::contains(obtainedRewards(), stageReward.level)) {
        return;
    }
    grant(stageReward.benefit, "stage reward");
    changeEvent(
        [&](PlayerChristmasEvent& status) { status.obtainedRewards.push_back(stageReward.level); });
}

void ChristmasEventManager::getInitialReward() {
    // Looks at the event and not at an earlier gift, so call it only while isInitialRewardObtained
    // is false.
    if (!isEventActive()) {
        return;
    }
    grant(eventReward_.initialReward.benefit, "initial reward");
    changeEvent([](PlayerChristmasEvent& status) {
        status.initialRewardObtained = true;
        // Places the gift in the current event, as isInitialRewardObtained compares this time with
        // the start.
        status.initialRewardTime = BackendTime::Now();
        status.analyticsSend = false;
    });
    resetTableEventGeneratorsCheck();
}

void ChristmasEventManager::resetTableEventGeneratorsCheck() {
    const Ref<IMergeTableController> board =
        MergeTablesManager::Instance().getMainTableController();
    if (!board) {
        return;
    }
    for (const Ref<ITableEvent>& tableEvent : board->tableEvents()) {
        if (auto* christmas = dynamic_cast<ChristmasTableEvent*>(tableEvent.get())) {
            christmas->areAllGeneratorsRemoved = false;
            return;
        }
    }
}

void ChristmasEventManager::sendAnalyticsData() {
    // Saved later, unlike changeEvent, which saves at once; isEventActive calls this from inside
    // plain queries.
    changeRecord<ChristmasEventAction>(
        eventStatus(), PendingActionMode::SaveLater,
        [](PlayerChristmasEvent& status) { status.analyticsSend = true; });
}

void ChristmasEventManager::changeEvent(const std::function<void(PlayerChristmasEvent&)>& change) {
    changeRecord<ChristmasEventAction>(eventStatus(), PendingActionMode::SaveImmediately, change);
}

void ChristmasEventManager::updateEventOnBackend() {
    ApiPendingActions::Instance().addAction(makeRef<ChristmasEventAction>(eventStatus()),
                                            PendingActionMode::SaveImmediately);
}

void ChristmasEventManager::resetEvent() {
    if (!isEventActive()) {
        return;
    }
    // Replacing the whole record drops the gift, purchases and stages together; the shop is then
    // built with no purchases so that the two agree.
    changeEvent([](PlayerChristmasEvent& status) { status = PlayerChristmasEvent(); });
    eventReward_ = ChristmasEventRewards();
    eventShop_ = ChristmasEventShop();
    TutorialManager& tutorials = TutorialManager::Instance();
    tutorials.resetTutorial(tutorials.TutorialChristmasEvent->tutorialId());
    tutorials.resetTutorial(tutorials.TutorialChristmasMixer->tutorialId());
    Provided<ISalesStatus>::get().forgetPurchase(DECOR_SALE_ID);
    if (const int left = currentLollipops(); left > 0) {
        BalancesManager::Instance().subtractFromBalance(LOLLIPOP_BALANCE_KEY, left,
                                                        PendingActionMode::SaveImmediately);
    }
}
