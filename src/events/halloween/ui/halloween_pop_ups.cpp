/*
 * Fills and runs the three Halloween pop-ups and the bar with its stage marks. CandyBagPopUp shows
 * progress and hands collected stages to the gift pop-up; CandyBagOfferPopUp only reports its buy
 * click by a signal, which HalloweenEventRoute turns into a payment; HalloweenBonusGiftPopup shows
 * the items and flies them when collected. State comes from the shared HalloweenEventManager. The
 * callback that the opener waits for must run once, so it moves from the event pop-up to the gift
 * when stages are collected.
 */
#include "events/halloween/ui/halloween_pop_ups.h"

#include "economy/payments/product_id.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/halloween/ui/halloween_event_route.h"
#include "popups/ui/how_to_play_pop_up.h"

#include <utility>

REGISTER_COMPONENT(HalloweenEventBar);
REGISTER_COMPONENT(CandyBagPopUp);
REGISTER_COMPONENT(CandyBagOfferPopUp);
REGISTER_COMPONENT(HalloweenBonusGiftPopup);

namespace {

HalloweenEventManager& event() {
    return HalloweenEventManager::Instance();
}

// Gives an empty text when the store has no price for the offer, so callers can set it on a button
// without a check.
std::string candyBagPrice() {
    const std::optional<InAppPrice> price = ProductId::priceById(ProductId::HalloweenCandyBagOffer);
    return price ? price->ToString() : std::string();
}

} // namespace

// The bar

std::vector<PiggyEventGoal*> HalloweenEventBar::marks() const {
    return sceneObject().findAll<PiggyEventGoal>(true);
}

void HalloweenEventBar::init() const {
    const std::vector<PiggyEventGoal*> goals = marks();
    const Rect bar = progressRunner_->rectIn(sceneObject());
    const int full = HalloweenEventManager::MAX_CANDIES_TO_GET;
    // The max keeps the division valid when the bar has no marks.
    const int step = full / std::max<int>(static_cast<int>(goals.size()), 1);
    for (std::size_t i = 0; i < goals.size(); ++i) {
        // The last mark is set to the full amount because the integer division drops the
        // remainder. For example, with 52 candies and 5 marks the step is 10: the marks stand at
        // 10, 20, 30, 40 and 52, not 50.
        const int at = i + 1 == goals.size() ? full : step * static_cast<int>(i + 1);
        EventBarPositions::placeAlongBar(goals[i]->sceneObject(), at, full, bar.width(), bar.min.x);
    }
    progressRunner_->setValue(event().getEventProgress());
}

// The event pop-up

void CandyBagPopUp::createPopUp(Callback<void(CandyBagPopUp&)> callback, CallbackVoid onDropped) {
    openInActiveScene<CandyBagPopUp>(
        SCENE_NAME, [callback](CandyBagPopUp& popUp) { callback(popUp); }, std::move(onDropped));
}

void CandyBagPopUp::init(CallbackVoid onFinished) {
    HalloweenEventManager& manager = event();
    onFinished_ = std::move(onFinished);
    signalOnHide.AddListener(this, [this] {
        // The exchange empties onFinished_ before the call, so it cannot run twice. After
        // onCollectClick has passed it on, this listener finds it empty and does nothing.
        if (const CallbackVoid finished = std::exchange(onFinished_, {})) {
            finished();
        }
    });
    timer_->startTimer(HalloweenEventManager::endEventTime());
    collectButton_->signalOnClick().AddListener(this, [this] { onCollectClick(); });
    showTutorialButton_->signalOnClick().AddListener(this, [this] { onTutorialClick(); });
    buyButton_->signalOnClick().AddListener(this, [this] { onBuyClick(); });

    bar_->init();
    const std::vector<PiggyEventGoal*> marks = bar_->marks();
    const auto& stages = manager.eventRewards().eventStageRewards();
    const std::size_t obtained = manager.obtainedRewards().size();
    // Stops at the shorter of the two lists, so a mark without a stage is left as the scene has
    // it.
    for (std::size_t i = 0; i < marks.size() && i < stages.size(); ++i) {
        PiggyEventGoal& mark = *marks[i];
        mark.initCrystalsLabel(stages[i].candiesToReach);
        // Stages count as obtained from the first onwards: with 2 obtained, marks 0 and 1 are done
        // and mark 2 is still open.
        mark.changeGoalState(i < obtained);
        if (GGButton* button = mark.button()) {
            button->signalOnClick().AddListener(
                this, [this, &mark, i] { onSmallPrizeClick(mark, static_cast<int>(i)); });
        }
    }
    // The collect and tutorial buttons exclude each other: one shows while rewards wait, the other
    // when none do.
    const bool pending = manager.havePendingRewards();
    collectButton_->sceneObject().setActive(pending);
    showTutorialButton_->sceneObject().setActive(!pending);
    buyButton_->setButtonText(candyBagPrice());
}

void CandyBagPopUp::hideInfoPopup() {
    if (const Ref<PrizeViewersInfoWidget> shown = currentInfoWidget_.lock()) {
        shown->hide();
    }
    currentInfoWidget_ = nullptr;
}

void CandyBagPopUp::onSmallPrizeClick(PiggyEventGoal& mark, int index) {
    // The weak pointer tells whether a bubble is still there. With the bubble of stage 1 open, a
    // tap on stage 2 closes it and goes on to open the new one; a tap on stage 1 stops after
    // closing.
    if (currentInfoWidget_.lock()) {
        hideInfoPopup();
        if (currentInfoIndex_ == index) {
            // A second tap only closes it.
            currentInfoIndex_ = -1;
            return;
        }
    }
    currentInfoIndex_ = index;
    const auto& stages = event().eventRewards().eventStageRewards();
    SceneObject* place = mark.infoWidgetPlace();
    if (!place || index < 0 || index >= static_cast<int>(stages.size())) {
        return;
    }
    const TransactionItems items = stages[static_cast<std::size_t>(index)].rewardsToShow();
    if (items.empty()) {
        return;
    }
    const Ref<PrizeViewersInfoWidget> widget =
        instantiate<PrizeViewersInfoWidget>("stageBubble", *place);
    widget->init(items, PrizeViewersInfoWidget::Alignment::Center);
    currentInfoWidget_ = widget;
}

void CandyBagPopUp::onCollectClick() {
    // A second tap while the pop-up is closing would otherwise ask for the rewards again.
    if (hideStarted()) {
        return;
    }
    std::optional<TransactionItems> rewards = event().getRewards();
    GameScene* scene = GameScene::activeScene();
    if (!rewards || !scene) {
        return;
    }
    // What waits for this pop-up waits for the gift as well.
    HalloweenBonusGiftRoute::showPopup(*scene, std::move(rewards), std::exchange(onFinished_, {}));
    // Must follow the line above: hiding first would let the signalOnHide listener run onFinished_
    // before the gift has been seen.
    hide();
}

void CandyBagPopUp::onTutorialClick() {
    if (GameScene* scene = GameScene::activeScene()) {
        HowToPlayPopUp::create(*scene, {}, HowToPlayLayout::HalloweenEvent);
    }
}

void CandyBagPopUp::onBuyClick() {
    if (hideStarted()) {
        return;
    }
    // Hiding runs onFinished_, so whoever waits for this pop-up does not wait for the offer. The
    // callback below is used only if the bag turns out to be granted already.
    hide();
    HalloweenEventRoute::openOfferPopup([] { HalloweenEventRoute::openPopUp({}, false); });
}

// The candy bag

void CandyBagOfferPopUp::showPopUp(Callback<void(CandyBagOfferPopUp&)> onOpened,
                                   CallbackVoid onDropped) {
    openInActiveScene<CandyBagOfferPopUp>(
        SCENE_NAME,
        [onOpened](CandyBagOfferPopUp& popUp) {
            // The pop-up is filled before onOpened gets it, so the caller connects its signals to
            // a ready pop-up.
            popUp.init();
            onOpened(popUp);
        },
        std::move(onDropped));
}

void CandyBagOfferPopUp::init() {
    button_->setButtonText(candyBagPrice());
    button_->signalOnClick().AddListener(this, [this] { signalOnBuyClick.Invoke(); });
    timer_->startTimer(HalloweenEventManager::endEventTime());
    // The holder is an optional child, so a scene without it still opens, with price and countdown
    // only.
    if (prizeHolder_) {
        prizeHolder_->init(HalloweenEventRewards::candyBagOfferReward());
    }
}

// The gift

void HalloweenBonusGiftPopup::createPopUp(GameScene& scene,
                                          Callback<void(HalloweenBonusGiftPopup&)> callback,
                                          std::optional<TransactionItems> rewardItems,
                                          CallbackVoid onDropped) {
    openPopUp<HalloweenBonusGiftPopup>(
        scene, SCENE_NAME,
        [callback, rewardItems](HalloweenBonusGiftPopup& popUp) {
            popUp.init(rewardItems);
            callback(popUp);
        },
        std::move(onDropped));
}

void HalloweenBonusGiftPopup::init(const std::optional<TransactionItems>& rewardItems) {
    // A tap beside the pop-up does not close it, so such a tap cannot skip collect(), where the
    // initial gift is granted.
    setHideOnBlackOverlayClick(false);
    // A missing value means the initial gift; an empty list would still count as given items and
    // grant nothing on collect.
    const bool initialGift = !rewardItems.has_value();
    if (initialGift) {
        prizeHolder_->init(event().eventRewards().initialReward());
    } else {
        prizeHolder_->init(*rewardItems);
    }
    collectButton_->signalOnClick().AddListener(this,
                                                [this, initialGift] { collect(initialGift); });
}

Task<void> HalloweenBonusGiftPopup::collect(bool initialGift) {
    if (isAnimationStarted_) {
        co_return;
    }
    // Holds a reference for the whole coroutine, since the pop-up may be removed while the fly
    // animation is awaited.
    const Ref<HalloweenBonusGiftPopup> self(this);
    // Only the initial gift is granted here. Other items were taken from the manager before the
    // pop-up opened, so for them this merely plays the animation.
    if (initialGift && !event().isInitialRewardObtained()) {
        event().getInitialReward();
    }
    // Set before the await, so another tap during the flight returns at the top and starts no
    // second animation.
    self->isAnimationStarted_ = true;
    co_await self->prizeHolder_->launchFlyAnimations(0);
    if (!self->isGone()) {
        self->hideInitiated();
    }
}
