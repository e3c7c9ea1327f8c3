/*
 * Runs the event's pop-up from its opening to the trip to the avatar's episode. A purchase is made
 * with the manager first; then the lollipops fly, the bar moves and the avatar scene opens, with a
 * reached stage reward shown and granted in between. isAnimationActive_ holds off clicks, closing
 * and a second purchase during the flight. The final reward's pop-up is a detour that leads back
 * to a new event pop-up.
 */
#include "events/christmas/ui/christmas_event_pop_up.h"

#include "app/prizes/prize_flights.h"
#include "app/scenes/map_scene.h"
#include "app/widgets/event_goal.h"
#include "avatar/player_avatar_manager.h"
#include "economy/rewards/transaction_items.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "events/christmas/ui/christmas_event_routes.h"
#include "events/christmas/ui/christmas_event_tutorial.h"
#include "popups/ui/how_to_play_pop_up.h"
#include "popups/ui/reward_pop_up.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"
#include "world_view/script/tasks_action_viewer.h"

#include <fmt/core.h>

REGISTER_COMPONENT(ChristmasEventBar);
REGISTER_COMPONENT(ChristmasEventPopUp);
REGISTER_COMPONENT(ChristmasFinalRewardPopup);

namespace {

/// Whatever the price, one purchase flies this many from the counter to the card.
constexpr int LOLLIPOPS_FLOWN_TO_CARD = 10;

ChristmasEventManager& christmas() {
    return ChristmasEventManager::Instance();
}

} // namespace

// The bar

void ChristmasEventBar::init() {
    setRewardsPositions();
    updateBarValue();
}

void ChristmasEventBar::setRewardsPositions() {
    const auto& stages = christmas().eventReward().eventStageRewards;
    const int offers = static_cast<int>(christmas().shopOffers().size());
    SceneObject* marks[] = {stage0_.get(), stage1_.get(), stage2_.get()};
    // Stops at the shorter of the two lists: with two stages the third mark is not placed, and a
    // fourth stage would have no mark.
    for (size_t i = 0; i < stages.size() && i < std::size(marks); ++i) {
        if (marks[i] && marks[i]->parent()) {
            // The bar is measured in the coordinates of the mark's own parent, because the mark is
            // placed there. A stage at 5 purchases in a shop of 15 offers is passed on as 5 out of
            // 15.
            const Rect bar = progressRunner_->rectIn(*marks[i]->parent());
            EventBarPositions::placeAlongBar(*marks[i], stages[i].purchasesToReach, offers,
                                             bar.width(), bar.min.x);
        }
    }
}

void ChristmasEventBar::updateBarValue() {
    progressRunner_->setValue(christmas().getEventProgress());
}

// The pop-up

void ChristmasEventPopUp::createPopUp(CallbackVoid onClosed) {
    openInActiveScene<ChristmasEventPopUp>(
        SCENE_NAME, [onClosed](ChristmasEventPopUp& popUp) { popUp.init(onClosed); }, onClosed);
}

void ChristmasEventPopUp::init(CallbackVoid onClosed) {
    onClosed_ = std::move(onClosed);
    // The callback is moved out of the member before it runs, so closing cannot run it a second
    // time.
    signalOnClose.AddListener(this, [this] { std::exchange(onClosed_, {})(); });
    timer_->startTimer(ChristmasEventManager::eventEndTime());
    ChristmasEventManager::lollipopBalance().subscribe(
        this, [this](int count) { lollipopLabel_->setText(fmt::format("{}", count)); });
    infoButton_->signalOnClick().AddListener(this, [this] { openHowToPlay(); });
    finalRewardButton_->signalOnClick().AddListener(this, [this] { onFinalRewardButtonClick(); });

    const ChristmasEventShop& shop = christmas().eventShop();
    avatarClothesSection_->init(shop.offersOfType(ChristmasOfferType::Clothes));
    avatarDecorSection_->init(shop.offersOfType(ChristmasOfferType::Decor));
    // Both sections report to the same handler. The &* turns each child holder into a plain
    // pointer, so one loop can serve them.
    for (ChristmasStoreSection* section : {&*avatarClothesSection_, &*avatarDecorSection_}) {
        section->onBuyClick.AddListener(
            this, [this](const Ref<ChristmasShopItem>& card) { onItemBuyClick(card); });
    }
    eventBar_->init();
    updatePrizes();
}

bool ChristmasEventPopUp::canAcceptClicks() const {
    // The base class can still refuse clicks for its own reasons; the flight only adds one more.
    return PopUp::canAcceptClicks() && !isAnimationActive_;
}

void ChristmasEventPopUp::onPopUpFullyVisible() {
    if (christmas().isEventActive()) {
        // A waiting reward goes before the lesson: the return skips the tutorial, which is tried
        // only when nothing is left to grant.
        if (const std::optional<ChristmasEventReward> waiting = christmas().checkForRewards()) {
            return grantWaitingReward(*waiting);
        }
    }
    if (GameScene* scene = parentScene(); scene && Tutorial_ChristmasEvent::canStart(*scene)) {
        Tutorial_ChristmasEvent::startTutorial(*scene, *this);
    }
}

void ChristmasEventPopUp::grantWaitingReward(const ChristmasEventReward& reward) {
    GameScene* scene = parentScene();
    if (!scene) {
        return;
    }
    // The reward is granted in the continue callback, not when it is shown. If the player never
    // gets to continue, it stays ungranted and can be offered at the next opening.
    ChristmasEventRoute::showStageReward(*scene, reward, weakly(this, [this, reward] {
        christmas().getEventStageReward(reward);
        eventBar_->updateBarValue();
        updatePrizes();
        // The check must come after the grant, or the same stage could be found again. With two
        // stages waiting, the first continue grants one and shows the other, and the second
        // continue finds none and ends the chain.
        if (const std::optional<ChristmasEventReward> next = christmas().checkForRewards()) {
            grantWaitingReward(*next);
        }
    }));
}

// Callers match marks to stages by their place in this list, so the order of stage0 and stage1
// matters. Marks absent from the layout are left out.
std::vector<PiggyEventGoal*> ChristmasEventPopUp::rewardIcons() const {
    std::vector<PiggyEventGoal*> marks;
    for (PiggyEventGoal* mark : {stage0_.get(), stage1_.get()}) {
        if (mark) {
            marks.push_back(mark);
        }
    }
    return marks;
}

void ChristmasEventPopUp::updatePrizes() {
    const std::vector<PiggyEventGoal*> marks = rewardIcons();
    const size_t stages = christmas().eventReward().eventStageRewards.size();
    // The last stage gets no small prize: with three stages only indexes 0 and 1 pass. Writing i +
    // 1 < stages also copes with an empty list, where stages - 1 would wrap around to a huge
    // size_t.
    for (size_t i = 0; i + 1 < stages && i < marks.size(); ++i) {
        PiggyEventGoal& mark = *marks[i];
        mark.changeGoalState(false);
        if (GGButton* button = mark.button()) {
            // This method runs again after a grant, so the earlier listener has to go first. With
            // two listeners one click would call onSmallPrizeClick twice, and the second call
            // would close the bubble the first had opened.
            button->signalOnClick().RemoveListener(this);
            button->signalOnClick().AddListener(
                this, [this, &mark, i] { onSmallPrizeClick(mark, static_cast<int>(i)); });
        }
    }
    // The number of obtained rewards decides, not their levels, which relies on stages being
    // granted from the first one up. Two obtained rewards turn on marks 0 and 1.
    const size_t obtained = christmas().obtainedRewards().size();
    for (size_t i = 0; i < obtained && i < marks.size(); ++i) {
        marks[i]->changeGoalState(true);
    }
}

// Can be called with no bubble shown: the lock then gives nothing and only the fields are reset.
void ChristmasEventPopUp::hideInfoPopup() {
    if (const Ref<PrizeViewersInfoWidget> shown = currentInfoWidget_.lock()) {
        shown->hide();
    }
    currentInfoWidget_ = {};
    currentInfoIndex_ = -1;
}

// Keeps at most one bubble open. With the bubble of prize 0 shown, a click on prize 1 replaces it,
// and a second click on prize 1 closes it and returns.
void ChristmasEventPopUp::onSmallPrizeClick(PiggyEventGoal& prize, int index) {
    if (currentInfoWidget_.lock()) {
        const bool sameOne = currentInfoIndex_ == index;
        hideInfoPopup();
        if (sameOne) {
            return;
        }
    }
    const auto& stages = christmas().eventReward().eventStageRewards;
    SceneObject* place = prize.infoWidgetPlace();
    // A stage with nothing to show opens no bubble, though one belonging to another prize has been
    // hidden by now.
    if (!place || index < 0 || index >= static_cast<int>(stages.size()) ||
        stages[static_cast<size_t>(index)].rewardsToShow.empty()) {
        return;
    }
    const Ref<PrizeViewersInfoWidget> widget =
        instantiate<PrizeViewersInfoWidget>(infoWidgetTemplate_, *place);
    widget->init(stages[static_cast<size_t>(index)].rewardsToShow,
                 PrizeViewersInfoWidget::Alignment::Center);
    currentInfoWidget_ = widget;
    currentInfoIndex_ = index;
}

void ChristmasEventPopUp::openHowToPlay() {
    if (GameScene* scene = GameScene::activeScene()) {
        HowToPlayPopUp::create(*scene, {}, HowToPlayLayout::ChristmasEvent);
    }
}

void ChristmasEventPopUp::onItemBuyClick(const Ref<ChristmasShopItem>& shopItem) {
    if (isAnimationActive_ || !shopItem->offerItem()) {
        return;
    }
    std::optional<ChristmasEventReward> reached;
    // A refused purchase opens the rules instead. The flag has not been raised yet, so the pop-up
    // is not locked.
    if (!christmas().tryToPurchaseChristmasOfferItem(*shopItem->offerItem(), reached)) {
        return openHowToPlay();
    }
    // Must be raised before the flight is started, because the flight lowers it. Raised
    // afterwards, a flight that finished at once would leave the pop-up locked.
    isAnimationActive_ = true;
    flyLollipops(shopItem, reached);
}

Task<void> ChristmasEventPopUp::flyLollipops(Ref<ChristmasShopItem> shopItem,
                                             std::optional<ChristmasEventReward> reached) {
    // Keeps the pop-up alive across the await, since its members are used afterwards. The card is
    // passed by value for the same reason.
    const Ref<ChristmasEventPopUp> self(this);
    co_await PrizeDestinations::startAnimation(
        makeRef<LollipopTransactionItem>(LOLLIPOPS_FLOWN_TO_CARD),
        {.originPosition = lollipopLabel_->sceneObject().worldPosition(),
         .customDestination = shopItem});
    isAnimationActive_ = false;
    // The purchase was made before the flight, so a pop-up gone by now loses only the ending: the
    // bar, the reward's pop-up and the trip to the avatar. A reached stage stays ungranted until a
    // later opening finds it.
    if (!isGone()) {
        onLollipopFlyAnimationEnd(shopItem->offerItem(), reached);
    }
}

void ChristmasEventPopUp::onLollipopFlyAnimationEnd(
    const Ref<ChristmasOfferItem>& offerItem,
    const std::optional<ChristmasEventReward>& additionalReward) {
    eventBar_->updateBarValue();
    const TransactionBenefit bought = offerItem->benefit;
    GameScene* scene = parentScene();
    // With no stage reached, or no scene to show it in, the player goes straight to the avatar
    // with the purchase alone.
    if (!additionalReward || !scene) {
        ChristmasAvatarScene::tryToOpenAvatarScene({bought});
        return;
    }
    hide();
    // A copy, because the callback below runs after this method has returned. It does not capture
    // the pop-up either, which is hidden by then.
    const ChristmasEventReward reward = *additionalReward;
    ChristmasEventRoute::showStageReward(*scene, reward, [bought, reward] {
        christmas().getEventStageReward(reward);
        ChristmasAvatarScene::tryToOpenAvatarScene({bought, reward.benefit});
    });
}

void ChristmasEventPopUp::onFinalRewardButtonClick() {
    if (isAnimationActive_) {
        return;
    }
    hide();
    // The start route's callback goes on to the pop-up that opens after the detour.
    ChristmasFinalRewardPopup::createPopUp([onClosed = std::exchange(onClosed_, {})] {
        // Forced, so the player gets back to the event's pop-up even with too few lollipops to buy
        // anything.
        ChristmasEventRoute::openPopUp(onClosed, true);
    });
}

// The final reward

void ChristmasFinalRewardPopup::createPopUp(CallbackVoid onHidden) {
    openInActiveScene<ChristmasFinalRewardPopup>(
        SCENE_NAME,
        [onHidden](ChristmasFinalRewardPopup& popUp) {
            popUp.init();
            popUp.signalOnHide.AddListener(&popUp, onHidden);
        },
        onHidden);
}

void ChristmasFinalRewardPopup::init() {
    goButton_->signalOnClick().AddListener(this, [] { onOkButtonClick(); });
}

void ChristmasFinalRewardPopup::onOkButtonClick() {
    TaskControllerExtensions::openMergeLevelScene(*TaskManager::Instance().currentBordTasks());
}

// The avatar's episode

namespace {

// Joins the two outcomes of openScene into one awaited value: the scene when its route runs, or an
// empty reference when the route is dropped. Without the second, the waiting coroutine would never
// resume.
Task<Weak<MapScene>> openAvatarSceneAsync() {
    return whenCalled<Weak<MapScene>>([](const Completion<Weak<MapScene>>& done) {
        MapScene::openScene(
            {.taskController = PlayerAvatarManager::avatarTaskController(),
             .worldRenderingParams =
                 PlayerAvatarManager::Instance().getAvatarWorldRenderingParams(),
             .customRoute = [done](MapScene& scene) { done(Weak<MapScene>(&scene)); },
             .onCustomRouteDropped = [done] { done(Weak<MapScene>()); },
             .allowTaskPopUp = false,
             .friendVisitReferrer = FriendVisitSceneReferrer::AvatarEpisodeScene});
    });
}

/// Replays the choice of the task of the benefit's first decor, with all its decors preselected.
Task<void> tryToOpenBenefitReward(Ref<TasksActionViewer> viewer, TransactionBenefit benefit) {
    if (benefit.tasksDecors.empty()) {
        co_return;
    }
    // Only the first decor's task is looked up, so the decors of one benefit are expected to
    // belong to the same task.
    const Ref<SerTask> task = PlayerAvatarManager::avatarTaskController()->getTaskById(
        benefit.tasksDecors.front().episodeTaskId());
    if (!task) {
        co_return;
    }
    std::vector<int> serverIds;
    for (const DecorId& decor : benefit.tasksDecors) {
        serverIds.push_back(decor.serverId);
    }
    // Capturing by reference works here because the locals live in the coroutine's frame, which
    // lasts while it is suspended.
    co_await whenCalled([&](const Completion<>& done) {
        viewer->showChangeVariationForTask(task, [done] { done(); }, serverIds);
    });
}

} // namespace

Task<void> ChristmasAvatarScene::tryToOpenAvatarScene(std::vector<TransactionBenefit> rewards) {
    const Weak<MapScene> map = co_await openAvatarSceneAsync();
    for (const TransactionBenefit& benefit : rewards) {
        // Looked up anew for each benefit, because the player may leave the map while a choice is
        // awaited and the weak reference does not keep the scene. An avatar scene that never
        // opened ends the loop here too.
        const Ref<MapScene> shown = map.lock();
        if (!shown || shown->isGone()) {
            co_return;
        }
        // Awaited one at a time and in list order: after a purchase that reached a stage, the
        // reward's choice appears once the purchase's choice is done.
        co_await tryToOpenBenefitReward(Ref<TasksActionViewer>(&shown->tasksActionViewer()),
                                        benefit);
    }
}
