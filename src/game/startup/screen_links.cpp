/*
 * Answers the interfaces that screens own by forwarding each call to the tutorial, sale, VIP or
 * lottery code behind it. The small classes hold no fields and their methods are const, so one
 * object of each can serve every caller; what they report is read afresh from the managers at each
 * call. connect() hands these objects to their interfaces, and has to run before a screen asks for
 * one.
 */
#include "game/startup/screen_links.h"

#include "app/scenes/planned_sales.h"
#include "avatar/ui/avatar_decor_lesson.h"
#include "avatar/ui/choose_avatar_decor_route.h"
#include "board_scene/board_scene_lessons.h"
#include "board_scene/inventory/inventory_offers.h"
#include "energy_lottery/ui/energy_lottery_pop_up.h"
#include "events/train/ui/train_lesson.h"
#include "framework/patterns/provided.h"
#include "game/startup/provide.h"
#include "hero_decor/decor_offer.h"
#include "platform/base/log.h"
#include "popups/store/ui/store_vip.h"
#include "popups/ui/energy_lottery_panel.h"
#include "sales/sale_info.h"
#include "sales/sale_manager.h"
#include "sales/ui/inventory_slots_offer_panel.h"
#include "sales/ui/sales_route.h"
#include "sales/ui/vip/vip_routes.h"
#include "sales/ui/vip/vip_widgets.h"
#include "sales/vip/vip_manager.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_progress.h"
#include "tutorials/ui/board/board_train_lesson.h"
#include "tutorials/ui/board/info_panel_lessons.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"
#include "tutorials/ui/board/pop_up_lessons.h"
#include "tutorials/ui/map/player_avatar_tutorial.h"
#include "tutorials/ui/map/ravavizo_vido_tutorial.h"
#include "tutorials/ui/map/zodidavid_iveda_tutorial.h"
#include "world_view/decor_chooser/avatar_decor_chooser.h"
#include "world_view/map/map_decor_sales.h"
#include "world_view/task_popup/task_pop_up_lessons.h"

namespace {

class TrainLesson final : public IBoardTrainLesson {
    // Null means that no train lesson is due on this board. The check comes first, so a lesson
    // object is made only where it can start.
    Ref<MergeLevelTutorial> lessonIfDue(MergeGameRunner& gameRunner,
                                        Ref<TutorialProgress> tutorial) const override {
        if (!MergeTutorial_Train::canStartOnBoard(gameRunner)) {
            return nullptr;
        }
        return makeRef<MergeTutorial_Train>(gameRunner, std::move(tutorial));
    }
};

class MapLessons final : public ITaskPopUpLessons {
    bool isTimeToShowTasksArrow() const override {
        return TutorialManager::isTimeToShowTasksArrow();
    }
    // Both lessons are offered the pop-up on every call, in this order, and nothing here checks
    // which of them is due.
    void continueInTaskPopUp(GameScene& scene, TaskPopUp& popUp) const override {
        Tutorial_RavavizoVido::continueInTaskPopUp(scene, popUp);
        // Refused while the side story's lesson holds the slot.
        Tutorial_ZodidavidIveda::startTutorial(scene, popUp);
    }
};

class AvatarDecorChooser final : public IAvatarDecorChooser {
    void startChooseAvatarDecor(GameScene& scene, AvatarDecorRequest request,
                                CallbackVoid callback) const override {
        ChooseAvatarDecorParams params;
        // ChooseAvatarDecorParams extends the chooser's request. Assigning through the base
        // reference fills just the inherited part and leaves the route's own fields at their
        // defaults.
        static_cast<AvatarDecorRequest&>(params) = std::move(request);
        ChooseAvatarDecorRoute::startChooseAvatarDecor(scene, std::move(params),
                                                       std::move(callback));
    }
};

class AvatarTour final : public IAvatarDecorLesson {
    // Tells the chooser which item the tour is about, or nothing when the tour may not run or
    // stands at another step. At FREE_DECOR_STEP the answer is the free item's id with false, at
    // PAID_DECOR_STEP the paid item's id with true.
    std::optional<DecorStep> decorStep() const override {
        if (!Tutorial_PlayerAvatar::mayRun()) {
            return std::nullopt;
        }
        switch (Tutorial_PlayerAvatar::progressId()) {
        case Tutorial_PlayerAvatar::FREE_DECOR_STEP:
            return DecorStep{Tutorial_PlayerAvatar::FREE_DECOR_ITEM_SERVER_ID, false};
        case Tutorial_PlayerAvatar::PAID_DECOR_STEP:
            return DecorStep{Tutorial_PlayerAvatar::PAID_DECOR_ITEM_SERVER_ID, true};
        default:
            return std::nullopt;
        }
    }
    void continueInChooser(GameScene& scene, ChooseAvatarDecorPopUp& popUp,
                           AvatarDecorItem& widget) const override {
        Tutorial_PlayerAvatar::startTutorial(scene, popUp, widget);
    }
    void continueAfterChooser(GameScene& scene) const override {
        // Goes on only from the step that leads back from the free decor. At any other step the
        // closing of the chooser leaves the tour as it was. The empty braces stand for the pop-up
        // that is gone by now.
        if (Tutorial_PlayerAvatar::mayRun() &&
            Tutorial_PlayerAvatar::progressId() == Tutorial_PlayerAvatar::FREE_DECOR_BACK_STEP) {
            Tutorial_PlayerAvatar::startTutorial(scene, {});
        }
    }
    void finish() const override { Tutorial_PlayerAvatar::finish(); }
};

class LotteryPanel final : public IEnergyLotteryPanel {
    void initLotteryPanel(SceneObject& row, const Object& owner,
                          const SignalVoid& onLotteryClick) const override {
        EnergyLotteryMiniPopUp* panel = row.component<EnergyLotteryMiniPopUp>();
        // A row without the component is logged and left as it is, with no click handler, instead
        // of ending in a null access.
        if (!panel) {
            Log::error("The energy pop-up's lottery row has no EnergyLotteryMiniPopUp");
            return;
        }
        panel->init();
        panel->onLotteryClick.AddListener(&owner, onLotteryClick);
    }
};

class StoreVip final : public IStoreVip {
    // The feature switch is tested first, so with the feature off the manager is not asked for at
    // all. Feature off gives false, on with an active VIP gives false, on without one gives true.
    bool isOffered() const override {
        return VipManager::isFeatureEnabled() && !VipManager::Instance().isVipActive().value();
    }
    void initSection(SceneObject& section, const Object& owner,
                     CallbackVoid onHide) const override {
        // The section has to carry a StoreVipSection. The listener is added before init(), so a
        // hide raised while init() runs already reaches the owner.
        StoreVipSection& vip = *section.component<StoreVipSection>();
        vip.onHide.AddListener(&owner, std::move(onHide));
        vip.init();
    }
};

class InventoryOffers final : public IInventoryOffers {
    // Not the opposite of isVipOffered(): with the feature off both are false, so a caller must
    // not work out one from the other.
    bool isVipRunning() const override {
        return VipManager::isFeatureEnabled() && VipManager::Instance().isVipActive().value();
    }
    bool isVipOffered() const override {
        return VipManager::isFeatureEnabled() && !VipManager::Instance().isVipActive().value();
    }
    int vipInventorySlots() const override { return VipManager::inventorySlots(); }
    // Reports changes to active, not the present state: SKIP_INITIAL drops the value held at the
    // time of subscribing, so a VIP that already runs does not set off the callback. A change to
    // inactive is ignored, and the callback can run again if VIP ends and starts once more.
    void onVipStarted(SubjectContextRef context, CallbackVoid callback) const override {
        VipManager::Instance().isVipActive().subscribe(
            context,
            [callback = std::move(callback)](bool active) {
                if (active) {
                    callback();
                }
            },
            SKIP_INITIAL);
    }
    void initVipOffer(SceneObject& panel) const override {
        panel.component<VipInventoryWidget>()->init();
    }
    // Fills the panel from the running slots offer and returns whether it is on show. The panel
    // has to carry an InventorySlotsOfferPanel.
    bool initSlotsOffer(SceneObject& panel, const Object& owner,
                        const SignalVoid& onBuyClick) const override {
        InventorySlotsOfferPanel& offer = *panel.component<InventorySlotsOfferPanel>();
        const std::optional<Sale> running = InventorySlotsOfferPanel::runningOffer();
        // Two things must hold: an offer runs, and the panel accepts it. init() is skipped when
        // there is no sale to give it, and its own refusal hides the panel just as a missing sale
        // does.
        const bool shown = running && offer.init(*running);
        if (!shown) {
            panel.setActive(false);
        }
        offer.signalOnBuyClick.AddListener(&owner, onBuyClick);
        return shown;
    }
    bool isSlotsSaleRunning() const override {
        return InventorySlotsOfferPanel::runningOffer().has_value();
    }
    // With no running offer nothing opens and onEnd is not called, so a caller that waits for
    // onEnd should ask isSlotsSaleRunning() first.
    void startSlotsSale(CallbackVoid onEnd) const override {
        if (const std::optional<Sale> offer = InventorySlotsOfferPanel::runningOffer()) {
            offer->startSaleRoute(true, std::move(onEnd));
        }
    }
    void openVipInfo() const override { VipSaleRoute::startInfoRoute(); }
};

class SalesOnScene final : public IPlannedSales {
    void planOnScene(GameScene& scene) const override { SalesRoute::planOnScene(scene); }
};

/// The running sales of an episode's hero decors, each opened by its own route.
class DecorSalesOnMap final : public IMapDecorSales {
    std::vector<MapDecorSale> runningSales(std::string_view episodeId) const override {
        std::vector<MapDecorSale> found;
        // Without a sale manager the map gets an empty list; the test stands before the first use
        // of Instance().
        if (!SaleManager::hasInstance()) {
            return found;
        }
        for (const Sale& sale : SaleManager::Instance().activeSales().value()) {
            // Casting a null pointer gives null, so the cast may stand before the test of
            // sale.info. Sales of other kinds also come out null and are passed over.
            const auto* decorSale = dynamic_cast<const IEpisodeDecorSale*>(sale.info.get());
            // Each optional part is tested before it is read: the offer before its episode, the
            // pins before their count. A sale for another episode, or one with an empty pin list,
            // has nothing to show on this map and is skipped.
            if (!sale.info || !decorSale || !decorSale->decorOffer() ||
                !decorSale->salePinTemplateId() ||
                decorSale->decorOffer()->episodeId() != episodeId || !decorSale->decorSalePins() ||
                decorSale->decorSalePins()->empty()) {
                continue;
            }
            // The reference stays valid through this turn of the loop, as nothing more is added to
            // found until the next one.
            MapDecorSale& each = found.emplace_back();
            each.pinTemplateId = *decorSale->salePinTemplateId();
            for (const DecorSaleTabPin& pin : *decorSale->decorSalePins()) {
                each.pins.push_back({pin.pinId, pin.tabType});
            }
            // Captures the sale by value, since the pin is tapped long after the loop's reference
            // has gone. The copy's own Ref also keeps the info object alive until then.
            each.open = [sale] { sale.info->startSaleRoute(true, sale, [] {}); };
        }
        return found;
    }
};

class BoardSceneLessons final : public IBoardSceneLessons {
    void install(MergeLevelScene& scene) const override { MergeTutorialsLogic::install(scene); }
    // The logic is looked up from the runner at each call and not kept here, so this one object
    // can serve one board after another.
    bool startHowToMerge(const MergeGameRunner& gameRunner) const override {
        return MergeTutorialsLogic::of(gameRunner)->startHowToMerge();
    }
    bool isLessonActive() const override { return TutorialManager::Instance().isTutorialActive(); }
    void continueInventoryLesson(InventoryPopUp& popUp,
                                 MergeGameRunner& gameRunner) const override {
        MergeTutorial_Inventory::continueIn(popUp, gameRunner);
    }
    void trySpeedUp(MergeGameRunner& gameRunner) const override {
        InfoPanelLessons::trySpeedUp(gameRunner);
    }
    void tryOpenChest(MergeGameRunner& gameRunner) const override {
        InfoPanelLessons::tryOpenChest(gameRunner);
    }
    void tryBubbleUnlock(MergeGameRunner& gameRunner) const override {
        InfoPanelLessons::tryBubbleUnlock(gameRunner);
    }
};

} // namespace

// Pairs each interface with its class. provide() keeps the object in a static of its own for each
// pair, so a second call would set the same objects again and make no new ones. The classes do no
// work when made, so the rows do not depend on their order.
void ScreenLinks::connect() {
    provide<IBoardSceneLessons, BoardSceneLessons>();
    provide<IBoardTrainLesson, TrainLesson>();
    provide<IPlannedSales, SalesOnScene>();
    provide<IMapDecorSales, DecorSalesOnMap>();
    provide<ITaskPopUpLessons, MapLessons>();
    provide<IAvatarDecorChooser, AvatarDecorChooser>();
    provide<IAvatarDecorLesson, AvatarTour>();
    provide<IEnergyLotteryPanel, LotteryPanel>();
    provide<IStoreVip, StoreVip>();
    provide<IInventoryOffers, InventoryOffers>();
}
