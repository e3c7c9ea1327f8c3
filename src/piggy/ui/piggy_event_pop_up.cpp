/*
 * Shows the bank in its current state, sells it and hands out what the player is owed. init picks
 * a mode from the bank manager and sets the texts to match. Once the pop-up is fully visible, it
 * gives the free prizes reached and, in the reward modes, pays the crystals. Both payouts are
 * coroutines that can outlast the closing, so they hold a reference to the pop-up and check its
 * state after a wait. A small widget shows what a prize contains, and a counter follows the bank's
 * crystals.
 */
#include "piggy/ui/piggy_event_pop_up.h"

#include "app/prizes/prize_flights.h"
#include "board/board_screens.h"
#include "board/tables/merge_item_transaction_item.h"
#include "catalog/items_list.h"
#include "core/text/numbers_format.h"
#include "core/text/translation.h"
#include "economy/payments/product_id.h"
#include "economy/rewards/transaction_items.h"
#include "framework/patterns/provided.h"
#include "piggy/piggy_event_manager.h"

#include <algorithm>

REGISTER_COMPONENT(PiggyPrizeInfoWidget);
REGISTER_COMPONENT(PiggyCoinsQuantityAutoupdate);
REGISTER_COMPONENT(PiggyEventPopUp);

namespace {

PiggyEventManager& bank() {
    return PiggyEventManager::Instance();
}

} // namespace

// The prize's info

void PiggyPrizeInfoWidget::initPrizeInfoWidget(const std::vector<MergeItemQuantity>& prizeList,
                                               int index) {
    // Kept so that a second click on the same prize can be told from a click on another one.
    prizeIndex_ = index;
    for (const MergeItemQuantity& prize : prizeList) {
        // An id that the catalog does not know is passed over and adds no icon.
        if (const MergeItem* item =
                ItemsList::Instance().getItemById(prize.mergeItemSerializationId)) {
            setSpritesForPrizes(getUniqueItemsProducedInChest(*item));
        }
    }
    setPrizeViewState();
}

// An item that produces nothing stands for itself; otherwise it is replaced by what it can give,
// one item per group. Two produced items of group A and one of group B give two entries: the first
// of A and the one of B.
MergeItems PiggyPrizeInfoWidget::getUniqueItemsProducedInChest(const MergeItem& item) {
    if (!item.producedItems) {
        return {&item};
    }
    MergeItems unique;
    for (const MergeItem* produced : item.producedItems->getProducedItems()) {
        if (produced && std::ranges::none_of(unique, [&](const MergeItem* seen) {
                return seen->groupId == produced->groupId;
            })) {
            unique.push_back(produced);
        }
    }
    return unique;
}

void PiggyPrizeInfoWidget::setSpritesForPrizes(const MergeItems& items) {
    SpriteWidget* icons[] = {icon0_.get(), icon1_.get()};
    // Items beyond the number of icons are not shown. The count grows only when an icon was really
    // set, because it picks the layout afterwards.
    for (size_t i = 0; i < items.size() && i < std::size(icons); ++i) {
        if (icons[i]) {
            icons[i]->setSprite(Provided<IBoardScreens>::get().getSpriteForItem(*items[i]));
            ++prizesCount_;
        }
    }
}

void PiggyPrizeInfoWidget::setPrizeViewState() {
    // With no icon set, the layout stays in the state it had.
    if (prizesCount_ == 1) {
        prizesViewLayout_->setState(PrizesView::One);
    } else if (prizesCount_ == 2) {
        prizesViewLayout_->setState(PrizesView::Two);
    }
}

void PiggyPrizeInfoWidget::hide() {
    sceneObject().destroy();
}

// The bank's counter

void PiggyCoinsQuantityAutoupdate::onFirstFrame() {
    AutoUpdatePrizeDestination::onFirstFrame();
    bank().piggyCrystals().subscribe(this, [this](int count) { updateCount(count); });
}

// Reads the event status directly, without the special offer's amount that the pop-up can show.
int PiggyCoinsQuantityAutoupdate::getCurrentCount() const {
    return PiggyEventManager::eventStatus().piggyCoins;
}

void PiggyCoinsQuantityAutoupdate::updateDisplay(int newCount) {
    coinsLabel_->setText(NumbersFormat::formatLongNumber(newCount));
}

// The pop-up

void PiggyEventPopUp::createPopUp(PaymentProductId productId,
                                  Callback<void(PiggyEventPopUp&)> callback,
                                  CallbackVoid onDropped) {
    openInActiveScene<PiggyEventPopUp>(
        SCENE_NAME,
        [productId, callback](PiggyEventPopUp& popUp) {
            // init comes before the callback, so the caller gets a pop-up whose mode is already
            // set.
            popUp.init(productId);
            callback(popUp);
        },
        std::move(onDropped));
}

void PiggyEventPopUp::init(const PaymentProductId& productId) {
    setTitle(Translation::_("Gems Bank"));
    setMode(getCurrentMode());
    setTimer();
    updatePurchaseLabel(productId);
}

// The order of the tests decides. A pending reward counts even when no event is active, so it
// still opens in a reward mode. Nonzero piggySteps is tested before the crystals, so a full bank
// then gives AdditionalMode, not FullMode.
PiggyEventPopUp::Mode PiggyEventPopUp::getCurrentMode() {
    const PiggyEventManager& manager = bank();
    const bool pending = manager.hasValidPendingReward();
    if (!manager.isPiggyEventActive() && !pending) {
        return Mode::WaitingMode;
    }
    if (pending) {
        return PiggyEventManager::piggySteps() != 0 ? Mode::AdditionalRewardedMode
                                                    : Mode::RewardMode;
    }
    if (PiggyEventManager::piggySteps() != 0) {
        return Mode::AdditionalMode;
    }
    if (manager.hasMaximumPiggyCoins()) {
        return Mode::FullMode;
    }
    return manager.hasEnoughPiggyCoins() ? Mode::CanBuyMode : Mode::InitialMode;
}

void PiggyEventPopUp::setMode(Mode mode) {
    mode_ = mode;
    stateLayout_->setState(mode);
    // The bar and the count are refreshed together with the mode, so the three agree after a
    // change.
    piggyEventBar_->init();
    updatePiggyCoins(getCurCrystalsAmount());
}

int PiggyEventPopUp::getCurCrystalsAmount() {
    const PiggyEventManager& manager = bank();
    // For a special reward the sum comes from the manager's offer calculation; piggyCoins is only
    // what the bank itself holds.
    return manager.isSpecialReward() ? manager.getCrystalsAmountForSpecialOffer()
                                     : PiggyEventManager::eventStatus().piggyCoins;
}

void PiggyEventPopUp::setTimer() {
    if (!timerLabel_) {
        return;
    }
    const PiggyEventManager& manager = bank();
    // A reward can be pending while no event is active; the timer then counts down to the next
    // start.
    timerLabel_->startTimer(manager.isPiggyEventActive() ? manager.piggyEventEnd()
                                                         : manager.getNextPiggyEventStart());
}

void PiggyEventPopUp::updatePurchaseLabel(const PaymentProductId& productId) {
    // Without a price, the button's text is left as it is.
    if (const std::optional<InAppPrice> price = ProductId::priceById(productId)) {
        purchaseButton_->setButtonText(price->ToString());
    }
}

void PiggyEventPopUp::updatePiggyCoins(int coinsAmount) {
    coinsLabel_->setText(NumbersFormat::formatLongNumber(coinsAmount));
}

void PiggyEventPopUp::onFirstFrame() {
    okButton_->signalOnClick().AddListener(this, [this] { onOkClick(); });
    purchaseButton_->signalOnClick().AddListener(this, [this] { onPurchaseClick(); });
    initSmallPrizes();
}

std::vector<PiggyEventGoal*> PiggyEventPopUp::prizesPositions() const {
    std::vector<PiggyEventGoal*> goals;
    for (PiggyEventGoal* goal : {prize0_.get(), prize1_.get(), prize2_.get()}) {
        // Goals missing from the scene are left out. An index into this list is used as the id of
        // a free prize, so the order must follow the prizes.
        if (goal) {
            goals.push_back(goal);
        }
    }
    return goals;
}

void PiggyEventPopUp::initSmallPrizes() {
    const std::vector<PiggyEventGoal*> goals = prizesPositions();
    for (size_t i = 0; i < goals.size(); ++i) {
        PiggyEventGoal& goal = *goals[i];
        const int index = static_cast<int>(i);
        // Prizes claimed earlier are marked at once. The index is captured by value below, since
        // each button needs its own.
        goal.changeGoalState(bank().isRewardClaimed(index));
        if (GGButton* button = goal.button()) {
            button->signalOnClick().AddListener(
                this, [this, &goal, index] { onSmallPrizeClick(goal, index); });
        }
    }
}

void PiggyEventPopUp::onSmallPrizeClick(PiggyEventGoal& prize, int index) {
    // The exchange empties the member first, so the widget hidden here is not left in it. Clicking
    // the prize whose info is open only closes it; clicking prize 1 while prize 0 is shown closes
    // 0 and opens 1. A widget that is already gone counts as not shown, so the click opens a new
    // one.
    if (const Ref<PiggyPrizeInfoWidget> shown = std::exchange(currentPiggyPrizeInfoWidget_, {})) {
        const bool sameOne = shown.isAlive() && shown->getPrizeIndex() == index;
        if (shown.isAlive()) {
            shown->hide();
        }
        if (sameOne) {
            return;
        }
    }
    currentPiggyPrizeInfoWidget_ = createInfoWidget(prize, index);
}

Ref<PiggyPrizeInfoWidget> PiggyEventPopUp::createInfoWidget(PiggyEventGoal& prize,
                                                            int index) const {
    SceneObject* place = prize.infoWidgetPlace();
    const std::vector<MergeItemQuantity>* items = bank().getFreePrizeItems(index);
    // With no place or no item list the result is an empty reference, and the next click simply
    // tries again.
    if (!place || !items) {
        return {};
    }
    const Ref<PiggyPrizeInfoWidget> widget = instantiate<PiggyPrizeInfoWidget>("prizeInfo", *place);
    widget->initPrizeInfoWidget(*items, index);
    return widget;
}

void PiggyEventPopUp::onPopUpFullyVisible() {
    // Read before any prize is given, so the choice below rests on the state in which the pop-up
    // became visible.
    const Mode mode = getCurrentMode();
    tryToGiveFreePrizes();
    if (mode == Mode::RewardMode || mode == Mode::AdditionalRewardedMode) {
        launchCoinsFlyAnimation();
    }
}

void PiggyEventPopUp::onOkClick() {
    hideInitiated();
}

void PiggyEventPopUp::onPurchaseClick() {
    // hide below starts the closing, so a second click stops here and does not raise the purchase
    // signal again.
    if (hideStarted()) {
        return;
    }
    signalPurchasePiggyBankClick.Invoke();
    PiggyBankAnalytics::logPiggyBankEvent(PiggyBankAnalyticsEvents::BuyOutPressed);
    hide();
}

Task<void> PiggyEventPopUp::tryToGiveFreePrizes() {
    // Keeps the pop-up alive while the coroutine is suspended; the checks after the wait still use
    // its members.
    const Ref<PiggyEventPopUp> self(this);
    // The ids are gathered up front, because giving a reward changes what is left to claim while
    // the loop runs.
    const std::vector<int> toClaim = bank().getFreePrizesIdsToClaim();
    for (const int index : toClaim) {
        // Closed while a prize flew: the ones reached are the player's all the same.
        if (isGone() || hideStarted()) {
            bank().giveReward(index);
            continue;
        }
        const std::vector<PiggyEventGoal*> goals = prizesPositions();
        const std::vector<MergeItemQuantity>* items = bank().getFreePrizeItems(index);
        if (index >= static_cast<int>(goals.size()) || !items) {
            continue;
        }
        const Vec2 origin = goals[static_cast<size_t>(index)]->sceneObject().worldPosition();
        std::vector<Task<void>> flights;
        for (const MergeItemQuantity& item : *items) {
            flights.push_back(PrizeDestinations::startAnimation(
                makeRef<MergeItemTransactionItem>(item), {.originPosition = origin}));
        }
        // A prize is given once its items have landed. With prizes 0, 1 and 2 to claim and the
        // pop-up closed during the flight of 0, prize 0 is given here on resuming, and 1 and 2 are
        // given by the branch above without a flight.
        co_await whenAll(std::move(flights));
        bank().giveReward(index);
        // The goal is looked up afresh and changed only while the pop-up is still open, as the
        // wait may have outlasted it.
        if (!isGone() && !hideStarted()) {
            prizesPositions()[static_cast<size_t>(index)]->changeGoalState(true);
        }
    }
}

Task<void> PiggyEventPopUp::launchCoinsFlyAnimation() {
    const Ref<PiggyEventPopUp> self(this);
    // The amount must be read before a reward is set as collected, since that can change which
    // reward the bank takes as the current one.
    scoreToAddDuringAnimation_ = getCurCrystalsAmount();
    if (bank().isSpecialReward()) {
        bank().setSpecialRewardAsCollected();
    } else {
        bank().setBuyoutRewardAsCollected();
    }
    // A copy is needed: the flight's callback counts the member down, while the payment and the
    // flight take the full sum.
    const int crystals = scoreToAddDuringAnimation_;
    // The crystals are collected before the wait, so closing the pop-up during the flight does not
    // hold them back.
    bank().collectCrystalsForEvent(crystals);
    co_await PrizeDestinations::startAnimation(
        makeRef<CrystalsTransactionItem>(crystals),
        {.originPosition = crystalsFlyAnimationTransform_->worldPosition(),
         .onOnePortionAdded = {this, [this](int64_t portion) {
                                   // The label counts down as portions land: 100 crystals in
                                   // portions of 40, 40 and 20 show 60, 20 and 0. The clamp keeps
                                   // a negative number off the label if the portions add up to
                                   // more.
                                   scoreToAddDuringAnimation_ -= static_cast<int>(portion);
                                   updatePiggyCoins(std::max(scoreToAddDuringAnimation_, 0));
                               }}});
    // Ends the label at zero even if the portions added up to less than the full sum.
    if (!isGone()) {
        updatePiggyCoins(0);
    }
}
