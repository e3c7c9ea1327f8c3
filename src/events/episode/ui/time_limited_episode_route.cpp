/*
 * Leads the player through one call of an episode's event. `start` turns the placement into a
 * pop-up or the board, `bind` ties the opened pop-up's signals to the next step, and a purchase or
 * a closed buy-out comes back to `showEventInfo`, which decides again from the event's current
 * state. The steps share the event, the caller's callback and two flags, one for a running
 * purchase and one for a finish already begun. Steps that wait are coroutines, run under a
 * reference that keeps the route alive.
 */
#include "events/episode/ui/time_limited_episode_route.h"

#include "app/loading/load_game.h"
#include "app/scenes/map_scene.h"
#include "core/util/process_wide.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/balances_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "events/episode/time_limited_episode_event.h"
#include "events/episode/ui/additional_reward_pop_up.h"
#include "events/episode/ui/time_limited_episode_pop_ups.h"
#include "events/framework/merge_events_manager.h"
#include "platform/base/lists.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "popups/store/ui/payment_route.h"
#include "popups/ui/how_to_play_pop_up.h"
#include "popups/ui/reward_pop_up.h"
#include "world/lines/world_task_controller.h"
#include "world/tasks/task_controller_queries.h"

namespace {

/// The events whose extension was paid for in this process but not yet confirmed. Such an event
/// is not finished before the next start, when the store reports the purchase again.
struct UnsettledExtensions {
    // Kept for the process and not in the route, because each call gets a new route that would not
    // know of an earlier purchase. The ids are only searched, so a duplicate changes nothing.
    std::vector<std::string> eventIds;
};

bool isExtensionUnsettled(const IMergeGameEvent& event) {
    return Lists::contains(processWide<UnsettledExtensions>().eventIds, event.eventId());
}

bool canExtend(IMergeGameEvent& event) {
    const IExtendableEvent* extension = event.extendableExtension();
    return extension && extension->canExtend();
}

} // namespace

void TimeLimitedEpisodeEventRouteBase::start(Ref<IMergeGameEvent> event,
                                             MergeRoutePlacement placement, CallbackVoid callback) {
    // Both members are set before the switch, since its branches read the event at once and may
    // call back straight away.
    lastCallback_ = std::move(callback);
    currentEvent_ = std::move(event);
    switch (placement) {
    case MergeRoutePlacement::OnSceneOpen:
    case MergeRoutePlacement::OnTimeUp:
        return showIfEventFinished();
    case MergeRoutePlacement::OnStickerClick:
    case MergeRoutePlacement::OnTaskPopUpClick:
        return openEventScene();
    case MergeRoutePlacement::OnStickerClickWaitingMode:
        return showEventWaitingMode();
    default:
        return showEventInfo();
    }
}

void TimeLimitedEpisodeEventRouteBase::callCallback() {
    // The member is emptied before the call, so a second call, even one made from inside the
    // callback, finds nothing to run.
    if (CallbackVoid callback = std::exchange(lastCallback_, {})) {
        callback();
    }
}

void TimeLimitedEpisodeEventRouteBase::bind(ITimeLimitedEpisodePopUp& popUp, Bindings bindings) {
    // The pop-up interface is not an `Object` itself, so the cast finds the `Object` side of the
    // pop-up, under which the listeners are registered.
    const Object* owner = dynamic_cast<const Object*>(&popUp);
    const auto on = [this, owner](SignalVoid& signal,
                                  void (TimeLimitedEpisodeEventRouteBase::*reaction)()) {
        signal.AddListener(owner, {this, [this, reaction] { (this->*reaction)(); }});
    };
    const auto onTask = [this, owner](SignalVoid& signal,
                                      Task<void> (TimeLimitedEpisodeEventRouteBase::*reaction)()) {
        // The returned task is not awaited, so raising the signal does not wait for the purchase
        // or the finish to end.
        signal.AddListener(owner, {this, [this, reaction] { (this->*reaction)(); }});
    };
    switch (bindings) {
    case Bindings::BuyOut:
        onTask(popUp.signalOnExtend(), &TimeLimitedEpisodeEventRouteBase::purchaseEventExtension);
        on(popUp.signalOnClose(), &TimeLimitedEpisodeEventRouteBase::afterBuyoutShown);
        break;
    case Bindings::Finish:
        // Closing the pop-up and pressing its button both finish the event; the flag in
        // `finishEvent` lets the first of them through and stops the other.
        onTask(popUp.signalOnClose(), &TimeLimitedEpisodeEventRouteBase::finishEvent);
        onTask(popUp.signalOnFinishEvent(), &TimeLimitedEpisodeEventRouteBase::finishEvent);
        break;
    case Bindings::BuyStart:
        onTask(popUp.signalOnBuyStartEvent(),
               &TimeLimitedEpisodeEventRouteBase::buyStartEventForCrystals);
        break;
    case Bindings::Play:
        on(popUp.signalOnPlay(), &TimeLimitedEpisodeEventRouteBase::openEventScene);
        on(popUp.signalOnClose(), &TimeLimitedEpisodeEventRouteBase::callCallback);
        onTask(popUp.signalOnFinishEvent(), &TimeLimitedEpisodeEventRouteBase::finishEvent);
        on(popUp.signalOnInfo(), &TimeLimitedEpisodeEventRouteBase::showEventHowToPlay);
        break;
    }
}

void TimeLimitedEpisodeEventRouteBase::showIfEventFinished() {
    if (currentEvent_->canContinuePlaying()) {
        return callCallback();
    }
    showEventInfo();
}

void TimeLimitedEpisodeEventRouteBase::showEventInfo() {
    // More time is offered before the finish is considered, because `finishEvent` stops the event
    // and leaves nothing to extend.
    if (canExtend(*currentEvent_)) {
        return openMainPopUp(Bindings::BuyOut);
    }
    // Nothing is finished while the event can still be played, when it is not active, or when an
    // extension was paid for but is not settled, as the finish would end a run that the player has
    // paid to prolong.
    if (currentEvent_->canContinuePlaying() ||
        !MergeEventsExtensions::isEventActive(*currentEvent_) ||
        isExtensionUnsettled(*currentEvent_)) {
        return callCallback();
    }
    openMainPopUp(Bindings::Finish);
}

void TimeLimitedEpisodeEventRouteBase::showEventWaitingMode() {
    openMainPopUp(Bindings::BuyStart);
}

void TimeLimitedEpisodeEventRouteBase::afterBuyoutShown() {
    if (IExtendableEvent* extension = currentEvent_->extendableExtension()) {
        // Recorded before `showEventInfo` asks `canExtend` again. Once the extension is no longer
        // on offer, the same route goes on to the finish or to the callback.
        extension->setBuyoutShown(true);
    }
    showEventInfo();
}

Task<void> TimeLimitedEpisodeEventRouteBase::finishEvent() {
    // Set before the first wait, so a second signal that arrives while the reward is on screen
    // neither stops the event nor grants the reward again.
    if (std::exchange(isEventFinished_, true)) {
        co_return;
    }
    const Ref<TimeLimitedEpisodeEventRouteBase> self = this;
    MergeEventsManager::Instance().stopEvent(*currentEvent_);
    co_await tryToGetAdditionalReward();

    // Finds out whether the map on screen shows the line this event belongs to: the parent of the
    // event's board controller must be the map's own controller. If there is no map, no board or
    // no parent, the result is false and the route just calls back.
    const auto* map = dynamic_cast<const ITaskControllerAccessor*>(MapScene::active());
    const Ref<ITaskController> board = currentEvent_->taskController();
    const auto* child = dynamic_cast<const IChildTaskController*>(board.get());
    const Ref<ITaskController> line = child ? child->parentController() : nullptr;
    const bool showsEventLine = map && line && map->taskController() == line;
    if (showsEventLine) {
        // The old map's route list ends with its scene.
        MapScene::openScene();
        co_return;
    }
    callCallback();
}

Task<void> TimeLimitedEpisodeEventRouteBase::tryToGetAdditionalReward() {
    TicketsManager& tickets = TicketsManager::Instance();
    const int left = tickets.tickets().value();
    // The number of tickets does not change the reward: 1 ticket or 40 bring the same one, and all
    // of them are taken. With none left there is no reward.
    if (left <= 0) {
        co_return;
    }
    const TransactionBenefit reward = ZodidavidIvedaEpisodeAdditionalRewardRoute::makeReward();
    const CurrentEvent eventInfo = currentEvent_->eventInfo();
    // The episode's id names the grant: the server pays each episode's reward once.
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::PartOfEvent, reward, RefererCategory::ZovorozevEvent, eventInfo,
        currentEvent_->eventId());
    tickets.subtractTickets("zovorozev-additional-reward", left, RefererCategory::ZovorozevEvent,
                            reward, eventInfo);
    // The grant and the ticket charge are already done here, so without an active scene only the
    // display is skipped.
    if (GameScene* scene = GameScene::activeScene()) {
        co_await RewardPopUp::show(scene, {reward, RewardLayout::ZovorozevAdditionalReward});
    }
}

// Waits for the purchase's end before anything else is shown, so that neither the finish nor the
// route's callback comes while a payment is under way.
Task<void> TimeLimitedEpisodeEventRouteBase::purchaseEventExtension() {
    IExtendableEvent* extension = currentEvent_->extendableExtension();
    GameScene* scene = GameScene::activeScene();
    // The flag is exchanged last on purpose: a missing extension or scene returns before it is
    // set, and so does not block a later purchase. A second click during a purchase finds it true
    // and returns.
    if (!extension || !scene || std::exchange(isPurchaseRunning_, true)) {
        co_return;
    }
    const Ref<TimeLimitedEpisodeEventRouteBase> self = this;
    const Ref<IMergeGameEvent> event = currentEvent_;
    const CurrentEvent eventInfo = event->eventInfo();
    if (extension->extensionMode() == ExtensionMode::Crystals) {
        // Read once before the wait, so the amount that was checked is also the amount that is
        // subtracted.
        const int price = extension->price();
        if (co_await EnsureEnoughCrystalsRoute::ensureEnoughAsync(
                price, {RefererCategory::EventExtend, event->eventId()}, eventInfo)) {
            CrystalsManager::Instance().subtractCrystals(
                event->eventId(), price, RefererCategory::EventExtend, {}, eventInfo);
            extension->extend();
        }
    } else if (const std::optional<PaymentProductId> product = extension->productId()) {
        // Held through the payment so that the scene can be asked afterwards whether it is still
        // alive.
        const Ref<GameScene> payingScene = scene;
        PaymentRoute& payments = payingScene->paymentRoute();
        const PaymentRoute::Params params(*product, {RefererCategory::ZovorozevEvent, ""}, {});
        co_await payments.buy(params);
        if (LoadGame::isReloading() || !payingScene.isAlive()) {
            // A reload drops the route with its scene. The event that it brings takes a paid
            // extension's balance itself, and the next map visit offers one that was not paid.
            isPurchaseRunning_ = false;
            co_return;
        }
        // Noted before `afterBuyoutShown` below, which would otherwise lead on to the finish of an
        // event with a payment still open.
        if (payments.isLastPurchaseUnsettled()) {
            processWide<UnsettledExtensions>().eventIds.push_back(event->eventId());
        }
        // The balance decides, not the return from `buy`: if no paid hours are there, `extend` is
        // skipped and the route moves on as after a closed buy-out.
        if (BalancesManager::Instance()
                .getBalance(TimeLimitedEpisodeEventBase::EXTEND_ZOVOROZEV_EVENT)
                .value() > 0) {
            extension->extend();
        }
    }
    // Cleared before the next step, which may open the buy-out pop-up again; its buttons would do
    // nothing with the flag still set.
    isPurchaseRunning_ = false;
    afterBuyoutShown();
}

Task<void> TimeLimitedEpisodeEventRouteBase::buyStartEventForCrystals() {
    const Ref<TimeLimitedEpisodeEventRouteBase> self = this;
    const Ref<IMergeGameEvent> event = currentEvent_;
    // Price and event info are taken before the wait and before the new run starts, so the check
    // and the charge use the same values.
    const int price = event->startEventCrystalsPrice();
    const CurrentEvent eventInfo = event->eventInfo();
    if (!co_await EnsureEnoughCrystalsRoute::ensureEnoughAsync(
            price, {RefererCategory::StartEventForCrystals, event->eventId()}, eventInfo)) {
        co_return;
    }
    CrystalsManager::Instance().subtractCrystals(event->eventId(), price,
                                                 RefererCategory::StartEventForCrystals,
                                                 TransactionBenefit(), eventInfo);
    MergeEventsManager::Instance().startNewEvent(event->eventId());
    showEventInfo();
}

void TimeLimitedEpisodeEventRouteBase::openEventScene() {
    if (const Ref<ITaskController> tasks = currentEvent_->taskController()) {
        TaskControllerExtensions::openMergeLevelScene(*tasks);
    }
}

void TimeLimitedEpisodeEventRouteBase::showEventHowToPlay() {
    currentEvent_->showEventHowToPlay({this, [this] { showEventInfo(); }});
}

void ZodidavidIvedaEpisodeEventRoute::openMainPopUp(Bindings bindings) {
    const CallbackVoid onDropped{this, [this] { callCallback(); }};
    // The same test as in `showEventInfo`, made again with no wait in between, so
    // `Bindings::BuyOut` meets the pop-up that sells the extension.
    if (canExtend(*currentEvent_)) {
        TimeLimitedEpisodeBuyoutPopUp::createPopUp(
            currentEvent_,
            {this,
             [this, bindings](TimeLimitedEpisodeBuyoutPopUp& popUp) { bind(popUp, bindings); }},
            onDropped);
        return;
    }
    TimeLimitedEpisodeEventWelcomePopUp::createPopUp(
        currentEvent_,
        {this,
         [this, bindings](TimeLimitedEpisodeEventWelcomePopUp& popUp) { bind(popUp, bindings); }},
        onDropped);
}

HowToPlayLayout MergeEventsHowToPlay::howToPlayBySceneType(MergeSceneType sceneType) {
    return sceneType == MergeSceneType::Zovorozev ? HowToPlayLayout::TravelWorldZovorozev
                                                  : HowToPlayLayout::Normal;
}

void MergeEventsHowToPlay::show(MergeSceneType sceneType, CallbackVoid onClose) {
    // Without an active scene no pop-up is created, and `onClose` is not called here.
    if (GameScene* scene = GameScene::activeScene()) {
        HowToPlayPopUp::create(*scene, std::move(onClose), howToPlayBySceneType(sceneType));
    }
}
