/*
 * Puts one trailer into one of two roles, chosen by which init method runs on it. A required
 * item's layout is worked out again on each board change and each refresh from the train, until
 * the player loads it. A prize's layout is chosen once, and unlockPrize moves it on. Presses leave
 * as signals that carry freightCarId_, and the order itself is not changed here.
 */
#include "events/train/ui/item_freight_car.h"

#include "board/tables/merge_item_transaction_item.h"
#include "board/tables/merge_table_controller_interface.h"
#include "economy/ads/video_ads.h"
#include "events/train/train_shipments_manager.h"

#include <fmt/core.h>

REGISTER_COMPONENT(ItemFreightCar);

namespace {

/// Every prize car that has its list open, so that opening another closes it.
SignalVoid& onInfoWidgetOpen() {
    static SignalVoid signal;
    return signal;
}

constexpr const char* PRIZE_INFO_TEMPLATE = "trailerPrizeBubble";

} // namespace

void ItemFreightCar::initRequiredItem(int index, const TrainRequiredItemInfo& itemInfo,
                                      Ref<IMergeTableController> tableController,
                                      const SubjectContextRef& context) {
    freightCarId_ = index;
    itemPrizeViewer_->init(makeRef<MergeItemTransactionItem>(itemInfo.item));
    infoButton_->setItem(itemInfo.item.item());
    itemInfo_ = itemInfo;
    // With the latest state of the request that the train has given it, not the first one.
    tableController->onItemsOnTableChanged().subscribe(
        context,
        {this, [this, tableController] { updateLayoutState(itemInfo_, *tableController); }});
    collectItemButton_->signalOnClick().AddListener(this, [this] {
        // Freezes the layout: updateLayoutState returns early from now on, and nothing in this
        // class lifts that. It is set before the signal, because a listener may change the board
        // and so cause an update in the middle of the press.
        canUpdateLayoutState_ = false;
        signalOnCollectItemClick.Invoke(freightCarId_);
        // After the listeners, so that it wins over whatever board change they cause.
        itemLayout_->setState(TrainItemLayout::ReadyItem);
    });
    watchVideoButton_->signalOnClick.AddListener(
        this, [this] { signalOnGetItemVideoClick.Invoke(freightCarId_); });
    crystalsButton_->signalOnClick().AddListener(
        this, [this] { signalOnBuyItemCrystalsClick.Invoke(freightCarId_); });
}

void ItemFreightCar::updateLayoutState(const TrainRequiredItemInfo& itemInfo,
                                       const IMergeTableController& tableController) {
    // A frozen trailer drops the new info as well as the layout change.
    if (!canUpdateLayoutState_) {
        return;
    }
    itemInfo_ = itemInfo;
    const TrainShipmentsManager& trains = TrainShipmentsManager::Instance();
    // The order of the checks is the priority: loaded, loadable from the board, video, crystals,
    // no offer. With one item still asked for, none on the board, no video ready and a price of 5,
    // the label shows 5; with a price of 0 the trailer only shows what it wants.
    if (itemInfo.item.amount == 0) {
        itemLayout_->setState(TrainItemLayout::ReadyItem);
    } else if (tableController.getItemsAmount(itemInfo.item.mergeItemSerializationId) > 0) {
        itemLayout_->setState(TrainItemLayout::CollectItem);
    } else if (itemInfo.allowGetItemByVideo && GameRewardedVideo::Manager().isReadyToShow() &&
               !trains.shouldReduceRVs()) {
        itemLayout_->setState(TrainItemLayout::RequiredItemVideo);
    } else if (itemInfo.crystalsPrice >= 1) {
        crystalsLabel_->setText(fmt::format("{}", itemInfo.crystalsPrice));
        itemLayout_->setState(TrainItemLayout::RequiredItemCrystals);
    } else {
        itemLayout_->setState(TrainItemLayout::RequiredItem);
    }
}

void ItemFreightCar::initPrizeItem(int index, const TrainPrizeItemInfo& prizeInfo) {
    freightCarId_ = index;
    isPrizeCar_ = true;
    // Without an item the viewers are not initialized, and
    // TrainController::getUnlockedPrizeViewers leaves such a trailer out.
    if (prizeInfo.item) {
        itemPrizeViewer_->init(prizeInfo.item);
        lockedItemPrizeViewer_->init(prizeInfo.item);
    }
    prizeItemInfo_ = prizeInfo;
    isUnlocked_ = prizeInfo.isUnlocked;
    prizeInfoButton_->signalOnClick().AddListener(this, [this] { showInfoPopup(); });
    onInfoWidgetOpen().AddListener(this, [this] {
        if (isPrizeInfoShown_) {
            hideInfoWidget();
        }
    });

    const TrainShipmentsManager& trains = TrainShipmentsManager::Instance();
    // Only a locked premium prize gets an unlock button, and just one of the two, so the trailer
    // reports either signalOnGetPrizeItemForCrystalsClick or signalOnUnlockPrizeClick.
    if (!prizeInfo.isPremium) {
        itemLayout_->setState(TrainItemLayout::CommonPrizeItem);
    } else if (prizeInfo.isUnlocked) {
        itemLayout_->setState(TrainItemLayout::PremiumPrizeItem);
    } else if (trains.shouldReduceRVs()) {
        crystalsButton_->signalOnClick().AddListener(this,
                                                     [this] { onGetPrizeItemForCrystalsClick(); });
        crystalsLabel_->setText(fmt::format("{}", trains.premiumPrizeUnlockPrice()));
        itemLayout_->setState(TrainItemLayout::PremiumPrizeItemLockedCrystals);
    } else {
        watchVideoButton_->signalOnClick.AddListener(this, [this] { onWatchVideoButtonClick(); });
        itemLayout_->setState(TrainItemLayout::PremiumPrizeItemLocked);
    }
}

void ItemFreightCar::setMoveDirection(TrainMoveDirection direction) {
    freightCarSprite_->setFlipX(direction == TrainMoveDirection::ToRight);
}

void ItemFreightCar::unlockPrize() {
    isUnlocked_ = true;
    itemLayout_->setState(TrainItemLayout::PremiumPrizeItem);
}

void ItemFreightCar::hideBuyItemButtons() {
    itemLayout_->setState(TrainItemLayout::RequiredItem);
}

void ItemFreightCar::showInfoPopup() {
    // A second press closes the list. The flag falls only when the widget is destroyed, so a press
    // while it is closing does not open a new one.
    if (isPrizeInfoShown_) {
        hideInfoWidget();
        return;
    }
    prizeInfoWidgetPlace_->destroyChildren();
    hideInfoWidget();
    SceneObject& layer = infoWidgetLayer_ ? *infoWidgetLayer_ : *prizeInfoWidgetPlace_;
    const auto widget = instantiate<PrizeViewersInfoWidget>(PRIZE_INFO_TEMPLATE, layer);
    // The widget may hang in the shared layer, so its world position is what ties it to this
    // trailer.
    widget->sceneObject().setWorldPosition(prizeInfoWidgetPlace_->worldPosition());
    infoWidget_ = widget.get();
    if (prizeItemInfo_.item) {
        widget->init(TransactionItems{prizeItemInfo_.item},
                     PrizeViewersInfoWidget::Alignment::Center);
    }
    widget->signalOnDestroy.AddListener(this, [this] { isPrizeInfoShown_ = false; });
    // This trailer listens to the signal too. Its flag is still false here, so it ignores its own
    // call; with this line and the next swapped, it would hide the list it has just opened.
    onInfoWidgetOpen().Invoke();
    isPrizeInfoShown_ = true;
}

GGButton* ItemFreightCar::collectItemButtonForTutorial() const {
    return collectItemButton_->sceneObject().isActiveInTree() ? collectItemButton_.get() : nullptr;
}

void ItemFreightCar::onWatchVideoButtonClick() {
    signalOnUnlockPrizeClick.Invoke(freightCarId_);
    hideInfoWidget();
}

void ItemFreightCar::onGetPrizeItemForCrystalsClick() {
    signalOnGetPrizeItemForCrystalsClick.Invoke(freightCarId_);
    hideInfoWidget();
}

void ItemFreightCar::hideInfoWidget() const {
    if (infoWidget_ && !infoWidget_->isGone()) {
        infoWidget_->hide();
    }
}

void ItemFreightCar::onDestroyed() {
    // The list may live in infoWidgetLayer_, outside this trailer, and would otherwise stay there
    // after the trailer is gone.
    hideInfoWidget();
}
