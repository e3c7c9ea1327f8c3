/*
 * Connects interfaces used by the rest of the game to the managers, routes and tutorials that
 * answer them. The small classes have no data members: they look up the current manager at each
 * call and pass the question on, so their answers follow the manager that exists at that moment.
 * FeatureLinks::connect() ties it together by registering an implementation for each interface,
 * then setting the chain that processes rewards, the kinds of sales and the screen links. It
 * therefore belongs ahead of code that uses those interfaces.
 */
#include "game/startup/feature_links.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/main_line.h"
#include "avatar/player_avatar_manager.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/tables/inventory_lesson.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/tables/merge_items_benefit_processor.h"
#include "board/tables/merge_tables_manager.h"
#include "board_scene/board_scene_offers.h"
#include "catalog/items_list.h"
#include "cross_promo/cross_promo_manager.h"
#include "cross_promo/ui/cross_promo_pop_up.h"
#include "economy/energy/energy_manager.h"
#include "economy/energy/ui/energy_offers.h"
#include "economy/experience/level_up_items.h"
#include "economy/monetization/sales_status.h"
#include "economy/payments/payments_manager.h"
#include "economy/payments/ui/store_season_pass.h"
#include "economy/payments/weekend_sale_bonus.h"
#include "economy/rewards/benefit_processors.h"
#include "economy/rewards/main_board_record.h"
#include "economy/rewards/own_confirmations.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/currency_shortage.h"
#include "energy_lottery/energy_lottery_manager.h"
#include "energy_lottery/ui/energy_lottery_route.h"
#include "events/christmas/christmas_event_manager.h"
#include "events/christmas/christmas_table_event.h"
#include "events/episode/ui/episode_event_screens.h"
#include "events/framework/merge_events_manager.h"
#include "events/framework/ui/merge_events_route.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/halloween/halloween_table_event.h"
#include "events/train/train_task_controller.h"
#include "framework/patterns/provided.h"
#include "game/analytics/managers_game_state.h"
#include "game/board/board_scene_screens.h"
#include "game/startup/provide.h"
#include "game/startup/sale_kinds.h"
#include "game/startup/screen_links.h"
#include "hero_decor/christmas_decor_sale.h"
#include "piggy/piggy_event_manager.h"
#include "piggy/piggy_table_event.h"
#include "platform/base/lists.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "popups/store/ui/payment_route.h"
#include "popups/store/ui/store_halloween_offer.h"
#include "popups/store/ui/store_lessons.h"
#include "popups/ui/interstitial_viewer.h"
#include "popups/ui/pop_up_lessons.h"
#include "sales/disable_ads_sale.h"
#include "sales/energy_sales.h"
#include "sales/incremental_offer_sales.h"
#include "sales/sale_manager.h"
#include "sales/starter_pack_sales.h"
#include "sales/ui/independence_day_gift_route.h"
#include "sales/ui/offer_routes.h"
#include "sales/ui/sales_route.h"
#include "sales/ui/starter_pack_route.h"
#include "sales/ui/vip/vip_routes.h"
#include "sales/vip/vip_manager.h"
#include "season/battle_pass_manager.h"
#include "season/ui/battle_pass_button.h"
#include "season/ui/battle_pass_royal_ticket.h"
#include "social/friends/friends_lesson.h"
#include "social/friends/social_benefit_processor.h"
#include "tournament/tournament_task_controller.h"
#include "tournament/weekend_tournament_manager.h"
#include "tutorials/free_energy_due.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_progress.h"
#include "tutorials/ui/board/pop_up_lessons.h"
#include "tutorials/ui/free_energy_tutorial.h"
#include "tutorials/ui/store/royal_bundle_tutorial.h"
#include "weekend_sale/weekend_sale_event_manager.h"
#include "world/decor/task_decor_benefit_processor.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/timed_board_tasks.h"

namespace {

/// The catalog's placeholders, chosen by the discoveries of the player logged in now.
class DiscoveredPlaceholders final : public IPlaceholderItems {
    // The replacer is fetched anew for each id, because keeping a reference to it would tie the
    // catalog to one manager instance.
    std::optional<std::string> tryReplaceSerializeId(std::string_view serializeId) override {
        return DiscoveriesManager::Instance().placeholderReplacer().tryReplaceSerializeId(
            serializeId);
    }
};

class MainLine final : public IMainLine {
    Ref<ITaskController> taskController() const override {
        return TaskManager::Instance().mainTasks();
    }

    // Makes a new accessor at each call, so callers should not compare accessors by identity.
    Ref<ITaskControllerAccessor> accessor() const override {
        return makeRef<TaskManagerMainTasksAccessor>();
    }

    // Counts only finished tasks of the WorldTask type. The controller is used without a check, so
    // the main tasks must exist before this is asked.
    int doneMapTasks() const override {
        return TaskManager::Instance().mainTasks()->getDoneTasks(TaskType::WorldTask);
    }
};

/// The board events of the player logged in now.
class RegisteredMergeGameEvents final : public IMergeGameEvents {
    std::vector<Ref<IMergeGameEvent>> activeEvents() const override {
        return MergeEventsManager::Instance().getActiveEvents();
    }
    std::vector<Ref<IMergeGameEvent>> pastEvents() const override {
        return MergeEventsManager::Instance().getPastEvents();
    }
    Ref<IMergeGameEvent> activeEvent(MergeEventType type) const override {
        return MergeEventsManager::Instance().getActiveEvent(type);
    }
    bool isEventActive(MergeEventType type) const override {
        return MergeEventsManager::Instance().isEventActive(type);
    }
    BackendTime timeToNextEvent(std::string_view eventId) const override {
        return MergeEventsManager::Instance().getTimeToNextEvent(eventId);
    }
    Ref<IMergeGameEvent> waitingEvent(MergeEventType type) const override {
        MergeEventsManager& events = MergeEventsManager::Instance();
        // The manager picks one next event across all types. If that is of another type, the
        // answer is null, even if an event of the wanted type might follow after it.
        const IMergeGameEventFactory* next = events.chooseNextEvent(true);
        if (!next || next->eventType() != type) {
            return nullptr;
        }
        // Asking can create the event, although the method is const; a later call for the same id
        // gets the existing one.
        return events.getOrCreateEvent(next->eventId());
    }
    ISubject<Ref<IMergeGameEvent>> eventStarted() const override {
        return MergeEventsManager::Instance().signalOnEventStart;
    }
    ISubject<Ref<IMergeGameEvent>> eventTimeUp() const override {
        return MergeEventsManager::Instance().signalOnEventTimeUp;
    }
    ISubject<Ref<IMergeGameEvent>> activeEventFinished() const override {
        return MergeEventsManager::Instance().signalOnActiveEventFinish;
    }
    // The questions above go straight to Instance(), so this is the one to ask first while the
    // manager may not exist yet.
    bool isReady() const override {
        return MergeEventsManager::hasInstance() && MergeEventsManager::Instance().isReady();
    }
    ISubject<Ref<IMergeGameEvent>> activeEventExtended() const override {
        return MergeEventsManager::Instance().signalOnActiveEventExtend;
    }
    void showRoutes() const override { MergeEventsRoute::displayChildRoutes({}); }
};

/// The main board carries the piggy bank's, Halloween's and Christmas's, in this order; the
/// developer's board the piggy bank's alone.
class MainBoardTableEvents final : public ITableEventsSource {
    // Fresh event objects are made at each call, so nothing stored in them carries over to the
    // next list.
    TableEvents mainBoardEvents() const override {
        return {makeRef<PiggyTableEvent>(), makeRef<HalloweenTableEvent>(),
                makeRef<ChristmasTableEvent>()};
    }
    TableEvents developerBoardEvents() const override { return {makeRef<PiggyTableEvent>()}; }
};

class MainBoardLevelUpItems final : public ILevelUpItems {
    void giveToMainBoard(const std::vector<MergeItemQuantity>& items) override {
        MergeTablesManager::Instance().getMainTableController()->addItemsToTable(items, false);
    }
    // Only builds the list to show and gives nothing to the board; that is the work of
    // giveToMainBoard(). Each item quantity makes one entry, whatever its amount, followed by the
    // avatar decor unlocked at this level: two quantities and one decor give three entries.
    TransactionItems shownPrizes(const std::vector<MergeItemQuantity>& items,
                                 int level) const override {
        TransactionItems shown;
        for (const MergeItemQuantity& item : items) {
            shown.push_back(makeRef<MergeItemTransactionItem>(item));
        }
        for (Ref<ITransactionItem>& decor :
             PlayerAvatarManager::Instance().getUnlockedAvatarDecorItems(level)) {
            shown.push_back(std::move(decor));
        }
        return shown;
    }
};

class MainBoardRecord final : public IMainBoardRecord {
    // Goes to the controller of the main board alone; other boards are not touched by this.
    void ensureSaved() override {
        MergeTablesManager::Instance().getMainTableController()->ensureSaved();
    }
};

class InventoryLesson final : public IInventoryLesson {
    int step() const override { return lesson().progressId(); }
    void finish() override {
        // Calling finish() again does nothing, so callers need not know whether the lesson has
        // ended already.
        if (!lesson().isFinished()) {
            lesson().markAsFinished();
        }
    }
    static TutorialProgress& lesson() { return *TutorialManager::Instance().TutorialInventory; }
};

class StoreForCrystals final : public ICurrencyShortage {
    Task<bool> ensureEnoughCrystals(int quantity, PurchaseReferer referer,
                                    CurrentEvent currentEvent) override {
        // The shortage is settled by a route that may involve the player, so the answer comes as a
        // task and not at once.
        return EnsureEnoughCrystalsRoute::ensureEnoughAsync(quantity, referer,
                                                            std::move(currentEvent));
    }
};

class ActiveScenePayments final : public IPaymentScreens {
    Task<bool> buy(PaymentProductId id, PaymentParams params, CurrentEvent currentEvent) override {
        GameScene* scene = GameScene::activeScene();
        // The payment route belongs to a scene and is made by it on first use. Without an active
        // scene the purchase ends at once with false, so callers get an answer instead of waiting
        // for a screen that cannot open.
        if (!scene) {
            return completedTask(false);
        }
        // The params and the event info are moved into the route's own Params, as this call may
        // return long before the purchase has ended.
        return scene->paymentRoute().buy(
            PaymentRoute::Params(id, std::move(params), std::move(currentEvent)));
    }
};

/// The Christmas event's days, for the pet's sale, the Christmas sale and the mixer's lesson.
class ChristmasEventDays final : public IChristmasEventTime {
    bool isEventActive() const override {
        // The instance is checked first, so the answer is a plain no while the manager does not
        // exist. The end time below is static and needs no such check.
        return ChristmasEventManager::hasInstance() &&
               ChristmasEventManager::Instance().isEventActive();
    }
    BackendTime eventEndTime() const override { return ChristmasEventManager::eventEndTime(); }
    bool isInitialRewardObtained() const override {
        return ChristmasEventManager::hasInstance() &&
               ChristmasEventManager::Instance().isInitialRewardObtained();
    }
};

/// The VIP subscription and the sales, for the rules beneath them.
class SalesStatus final : public ISalesStatus {
    // Reads the value at this moment; a caller that has to follow a change must ask again.
    bool isVipActive() const override { return VipManager::Instance().isVipActive().value(); }

    int vipInventorySlots() const override { return VipManager::addedInventorySlots(); }

    bool isDisableAdsSaleDue() const override {
        // All three must hold: the sale that removes ads has no history yet, the new starter pack
        // has one, and that pack did not start in this session. For example, if the pack starts
        // today the answer stays no for this session, turns to yes in the next, and is no again
        // once the ads sale has a history of its own.
        return !SaleManager::getSaleHistoryInfo(DisableAdsSaleInfo::SALE_ID) &&
               SaleManager::getSaleHistoryInfo(NewStarterPackSaleInfo::SALE_ID) &&
               !Lists::contains(SaleManager::Instance().salesStartedInCurrentSession(),
                                NewStarterPackSaleInfo::SALE_ID);
    }

    std::optional<std::string> specialMergePackItem() const override {
        return SpecialMergePackSaleInfo::storedOfferItem();
    }

    void forgetPurchase(const std::string& saleId) override {
        SaleManager::Instance().setSaleBought(false, saleId);
    }
};

class WeekendSaleBonus final : public IWeekendSaleBonus {
    bool isRunning() const override {
        // This, appendTo() and give() cope with a missing manager. started(), endTime() and
        // bonusFor() use it directly, so isLoaded() must be true before they are called.
        return WeekendSaleEventManager::hasInstance() &&
               WeekendSaleEventManager::Instance().isEventActive();
    }

    bool isLoaded() const override { return WeekendSaleEventManager::hasInstance(); }

    ISubject<void> started() const override {
        return WeekendSaleEventManager::Instance().signalOnEventStart;
    }

    BackendTime endTime() const override {
        return WeekendSaleEventManager::Instance().eventEndTime();
    }

    void appendTo(TransactionBenefit& purchaseBenefit) const override {
        // Changes the passed benefit in place, and leaves it as it was if the manager is missing
        // or has no bonus for it.
        if (WeekendSaleEventManager::hasInstance() &&
            WeekendSaleEventManager::Instance().hasBonusBenefit(&purchaseBenefit)) {
            WeekendSaleEventManager::Instance().appendWeekendSaleBonus(purchaseBenefit);
        }
    }

    std::optional<TransactionBenefit>
    bonusFor(const TransactionBenefit& purchaseBenefit) const override {
        const WeekendSaleEventManager& sale = WeekendSaleEventManager::Instance();
        // Works out the bonus without giving it, for instance to show it beside a price; giving is
        // left to give(). While the event is not active there is no bonus.
        return sale.isEventActive() ? sale.getWeekendSalePurchaseBonus(purchaseBenefit)
                                    : std::nullopt;
    }

    std::optional<TransactionBenefit> give(const PaymentFullInfo& payment) override {
        // With no manager there is no bonus to give, and the empty result tells the caller so.
        if (!WeekendSaleEventManager::hasInstance()) {
            return std::nullopt;
        }
        return WeekendSaleEventManager::Instance().giveWeekendSaleBonus(payment);
    }
};

/// A bought Gems Bank is paid and shown by the bank's own pop-up.
class GemsBankConfirmation final : public IOwnConfirmations {
    std::optional<PaymentConfirmationInfo>
    confirmation(const TransactionBenefit& gift) const override {
        // The purchase is recognised by what it contains, not by its product: a BALANCE_PASS
        // balance of 1 leads to the bank's own confirmation, a balance of 0 to an empty result.
        if (gift.balances.getBalance(PiggyEventManager::BALANCE_PASS) > 0 &&
            PiggyEventManager::hasInstance()) {
            return PiggyEventManager::Instance().getPiggyBankConfirmationInfo();
        }
        return std::nullopt;
    }
};

/// The weekend tournament's task and the train deliveries' tasks beside the main board, in this
/// order.
class TournamentAndTrainTasks final : public ITimedBoardTasks {
    std::vector<const IExtraTaskControllerFactory*> factories() const override {
        // The factories are static because raw pointers to them are returned: they outlive the
        // call, are the same at every call, and must not be deleted by the caller.
        static const TournamentTaskControllerFactory tournament;
        static const TrainTaskControllerFactory trains;
        return {&tournament, &trains};
    }

    bool areTournamentTasksActive() const override {
        return TournamentTaskController::isTournamentTasksActive();
    }

    ISubject<> tournamentStarted() const override {
        return WeekendTournamentManager::Instance().signalOnTournamentStart;
    }

    ISubject<> tournamentFinished() const override {
        return WeekendTournamentManager::Instance().signalOnTournamentFinished;
    }
};

/// To a player who has nothing left to do in the story for now: another game of ours.
Task<void> offerOtherGame() {
    const Ref<WorldTaskController>& story = IMainTasks::Instance().mainTasks();
    // The story must exist and have all its tasks done. The checks for the manager and the story
    // come before their use, so either may be missing and the offer is then simply left out.
    if (!CrossPromoManager::hasInstance() || !CrossPromoManager::Instance().isFeatureEnabled() ||
        !story || !story->isAllTasksDone()) {
        co_return;
    }
    // Turns a route with a callback into something to wait for: the coroutine resumes when the
    // route calls done.
    co_await whenCalled<void>(
        [](const Completion<void>& done) { CrossPromoRoute::startRoute(done); });
}

/// To a player who leaves the energy without any: the recharge of the board, or else the energy
/// sale and our other games.
Task<void> offerEnergySale() {
    // The recharge offer has priority and does not depend on the energy left. If it cannot start,
    // the energy sale follows only at exactly 0 energy; with 5 left, for example, nothing is
    // offered.
    if (SalesRoute::canStartSale(RechargeOfferInfo::SALE_ID)) {
        co_await SalesRoute::tryToStartConcreteSaleAsync(SaleType::RechargeOffer, true);
    } else if (EnergyManager::Instance().energyAmount().value() == 0) {
        co_await SalesRoute::tryToStartConcreteSaleAsync(SaleType::EnergySale, true);
        // Reached only after the sale route has ended, so the two never compete for the screen.
        co_await offerOtherGame();
    }
}

class EnergyOffers final : public IEnergyOffers {
    Task<void> offerSale() const override { return offerEnergySale(); }

    Task<bool> openLottery() const override {
        // The task ends with the answer that the route hands to its callback, so the route has to
        // call it for the waiting code to go on.
        return whenCalled<bool>(
            [](const auto& answer) { EnergyLotteryRoute::startRoute(true, answer); });
    }

    const IBehaviorSubjectReadonly<bool>& lotteryAvailable() const override {
        // Returns the manager's own subject by reference, not a copy, so subscribers hear later
        // changes of that manager.
        return EnergyLotteryManager::Instance().lotteryAvailable();
    }
};

class StoreSeasonPass final : public IStoreSeasonPass {
    std::optional<std::string> activeSeasonId() const override {
        const Ref<BattlePassSeason> season =
            BattlePassManager::Instance().getActiveBattlePassEvent();
        // Only a season that is there has an id; otherwise the result is empty, not an empty
        // string.
        return season ? std::optional(season->battlePassId()) : std::nullopt;
    }

    std::optional<GoldPassOffer> goldPassOffer() const override {
        const BattlePassManager& manager = BattlePassManager::Instance();
        const Ref<BattlePassSeason> season = manager.getActiveBattlePassEvent();
        // There is something to sell only while a season exists, the pass is active and the royal
        // pass is not yet held. After the purchase isRoyalActive() is true, and the offer
        // disappears from the answer.
        if (!season || !manager.isBattlePassActive() || manager.isRoyalActive()) {
            return std::nullopt;
        }
        // The product comes from the season and the end from the manager, so both must refer to
        // the season checked above.
        return GoldPassOffer{season->paymentProduct(), manager.getEnd()};
    }

    void showInfo(GameScene& scene, CallbackSuccess onPurchased,
                  CallbackVoid onClose) const override {
        BattlePassRoyalTicketRoute::startRoute(scene, std::move(onPurchased), std::move(onClose));
    }

    void openMainPopUp() const override { BattlePassRoyalTicketRoute::openMainPopUp(); }
};

/// The Halloween event's bags, for the store.
class HalloweenBags final : public IStoreHalloweenOffer {
    bool isOffered() const override {
        HalloweenEventManager& event = HalloweenEventManager::Instance();
        // Once all rewards are obtained the bags are withdrawn, even if the event still has days
        // to run.
        return event.isHalloweenEventActive() && !event.allRewardsObtained();
    }

    std::vector<MergeOfferItem> offerItems() const override {
        return HalloweenEventManager::Instance().storeOffer().offerItems();
    }

    BackendTime offerEnd() const override { return HalloweenEventManager::endEventTime(); }

    void buy(const MergeOfferItem& bag, CallbackVoid onBought) const override {
        const HalloweenEventManager& event = HalloweenEventManager::Instance();
        // The placement is read from the bag itself, and the event's info goes along with the
        // purchase, so the caller only has to hand over the bag it got from offerItems().
        event.storeOffer().buyOfferItem(bag.placement, event.eventInfo(), bag, std::move(onBought));
    }
};

/// The board's scene opens with the payments that wait, the VIP's daily gift, an interstitial and
/// the holiday's free gift, in this order.
class BoardSceneOffers final : public IBoardSceneOffers {
    std::vector<Route> openingRoutes() const override {
        // The routes are returned, not started; the caller runs them. Three entries are the route
        // functions themselves, while the interstitial's is made by a call, because it has to
        // carry the referrer.
        return {ProcessPendingPaymentsRoute::inGameRoute, VipRoute::inGameRoute,
                InterstitialViewer::inGameRoute(VideoAdReferrer::MergeSceneOpen),
                IndependenceDayGiftRoute::inGameRoute};
    }

    void registerSales(GameScene& scene, MergeGameRunner& runner) const override {
        // Each of the three sales gets both the scene and the running board game, so this is
        // called when the two exist.
        StarterPackRoute::registerOnLevelScene(scene, runner);
        SpecialMergePackSaleRoute::registerOnLevelScene(scene, runner);
        VipSaleRoute::registerOnLevelScene(scene, runner);
    }

    void spawnSeasonButton(SceneObject& scene) const override {
        scene.get<BattlePassButtonSpawner>({}).spawnButton();
    }
};

class FriendsLesson final : public IFriendsLesson {
    bool isActive() const override { return lesson().isActive(); }
    int progressId() const override { return lesson().progressId(); }
    bool isFinished() const override { return lesson().isFinished(); }
    // Passed on without the check that InventoryLesson makes, so a caller that may come twice can
    // ask isFinished() first.
    void markAsFinished() override { lesson().markAsFinished(); }

    // Looked up at each call because the progress object belongs to the tutorial manager; a stored
    // reference would outlive a replaced manager.
    static TutorialProgress& lesson() { return *TutorialManager::Instance().TutorialFriends; }
};

class ShopLesson final : public IStoreLessons {
    bool continueShopLesson(GameStorePopUp& store) const override {
        return MergeTutorial_Shop::continueIn(store);
    }
    bool isRoyalBundleDueInStore(MergeSceneType sceneType) const override {
        return MergeTutorial_RoyalBundle::isDueInStore(sceneType);
    }
    void startRoyalBundleInStore(PopUp& store, GGButton& chooseButton,
                                 CallbackVoid onStageEnd) const override {
        // The callback is moved on to the tutorial, which owns it from then on.
        MergeTutorial_RoyalBundle::startInStore(store, chooseButton, std::move(onStageEnd));
    }
    void continueRoyalBundleInChooser(ChooseBundleChestsPopUp& chooser) const override {
        MergeTutorial_RoyalBundle::continueInChooser(chooser);
    }
    bool isRoyalBundleFinished() const override {
        return TutorialManager::Instance().TutorialRoyalBundle->isFinished();
    }
};

class PopUpLessons final : public IPopUpLessons {
    // True for a lesson of whatever kind, not just for those that take place in pop-ups.
    bool isLessonActive() const override { return TutorialManager::Instance().isTutorialActive(); }
    void finishDailyBonusLesson() const override {
        if (const auto& tutorial = TutorialManager::Instance().TutorialDailyBonus;
            !tutorial->isFinished()) {
            tutorial->markAsFinished();
        }
    }
    bool tryToBeginFreeEnergy() const override { return FreeEnergyDue::tryToBegin(); }
    void startFreeEnergyLesson(EnergyPopUp& popUp) const override {
        MergeTutorial_FreeEnergy::startTutorial(popUp);
    }
    void finishFreeEnergyLesson() const override {
        // Finishing and abandoning are separate calls on the same progress object, so the caller
        // has to choose the one that matches how the lesson ended.
        TutorialManager::Instance().TutorialFreeEnergy->markAsFinished();
    }
    void abandonFreeEnergyLesson() const override {
        TutorialManager::Instance().TutorialFreeEnergy->abandon();
    }
};

/// The order in which every reward is applied, confirmed and shown.
TransactionBenefitProcessor::Links rewardChain() {
    TransactionBenefitProcessor::Links chain;
    chain.push_back(BenefitProcessors::crystals());
    chain.push_back(BenefitProcessors::energy());
    chain.push_back(std::make_unique<MergeItemsBenefitProcessor>());
    chain.push_back(BenefitProcessors::coins());
    chain.push_back(BenefitProcessors::tickets());
    chain.push_back(BenefitProcessors::experience());
    chain.push_back(std::make_unique<TaskDecorBenefitProcessor>());
    chain.push_back(BenefitProcessors::balances());
    chain.push_back(std::make_unique<SocialBenefitProcessor>());
    return chain;
}

} // namespace

void FeatureLinks::connect() {
    // Each line pairs an interface with the class that answers for it. Most of those classes stand
    // above; ManagersGameState, BoardSceneScreens and EpisodeEventScreens come from their own
    // headers. An interface added to this list needs an implementation that can be made without
    // arguments.
    provide<IPlaceholderItems, DiscoveredPlaceholders>();
    provide<IMainLine, MainLine>();
    provide<ILevelUpItems, MainBoardLevelUpItems>();
    provide<IMainBoardRecord, MainBoardRecord>();
    provide<IInventoryLesson, InventoryLesson>();
    provide<ITableEventsSource, MainBoardTableEvents>();
    provide<ICurrencyShortage, StoreForCrystals>();
    provide<IPaymentScreens, ActiveScenePayments>();
    provide<IAnalyticsGameState, ManagersGameState>();
    provide<IBoardScreens, BoardSceneScreens>();
    provide<IMergeGameEvents, RegisteredMergeGameEvents>();
    provide<IEpisodeEventScreens, EpisodeEventScreens>();
    provide<IChristmasEventTime, ChristmasEventDays>();
    provide<ISalesStatus, SalesStatus>();
    provide<IWeekendSaleBonus, WeekendSaleBonus>();
    provide<IOwnConfirmations, GemsBankConfirmation>();
    provide<ITimedBoardTasks, TournamentAndTrainTasks>();
    provide<IEnergyOffers, EnergyOffers>();
    provide<IStoreSeasonPass, StoreSeasonPass>();
    provide<IStoreLessons, ShopLesson>();
    provide<IPopUpLessons, PopUpLessons>();
    provide<IFriendsLesson, FriendsLesson>();
    provide<IStoreHalloweenOffer, HalloweenBags>();
    provide<IBoardSceneOffers, BoardSceneOffers>();
    // Static, so that the processors outlive this function and stay valid for rewards given later.
    // It is filled once, even if connect() should run again.
    static const TransactionBenefitProcessor::Links chain = rewardChain();
    TransactionBenefitProcessor::setBenefitProcessors(chain);
    // The order of the kinds is decided in SaleKinds::inOrder(), not here.
    SaleManager::setSaleKinds(SaleKinds::inOrder());
    ScreenLinks::connect();
}
