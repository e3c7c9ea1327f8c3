/*
 * Shows one required item with its count on the board, and a mark with a timer while the item is
 * on offer. A viewer is filled either by init, which draws it once, or by initInteractive, which
 * subscribes it to changes of the board and of the offers. Board changes lead to refresh and offer
 * changes to onItemOffersChanged, and both work from the stored quantity.
 */
#include "board_scene/requirements/merge_item_requirement_viewer.h"

#include <fmt/core.h>

#include "app/widgets/candy_label.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/ui/all_merge_items_rendering.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(MergeItemRequirementViewer);

void MergeItemRequirementViewer::onCreated() {
    // The timer only reports that time is up. Ending the offer is left to the manager, whose list
    // of active offers drives the mark.
    offerTimer_->signalOnTimeUp.AddListener(
        this, [] { BoardTaskItemOfferManager::Instance().finishExpiredOffers(); });
}

void MergeItemRequirementViewer::init(IMergeTableController& tableController,
                                      const MergeItemQuantity& itemQuantity) {
    // Controller and quantity have to be stored first, as refresh reads both.
    tableController_ = &tableController;
    itemQuantity_ = itemQuantity;
    refresh();
    exclamationMark_->setActive(false);
}

void MergeItemRequirementViewer::initInteractive(const SubjectContextRef& context,
                                                 IMergeTableController& tableController,
                                                 const MergeItemQuantity& itemQuantity) {
    tableController_ = &tableController;
    itemQuantity_ = itemQuantity;
    // The subscription belongs to the context, which may outlive this viewer, so the callback
    // holds the viewer weakly.
    tableController.onItemsOnTableChanged().subscribe(
        context, CallbackVoid(weakly(this, [this] { refresh(); })));
    BoardTaskItemOfferManager::Instance().activeItemOffers().subscribe(
        context, CallbackVoid(weakly(this, [this] { onItemOffersChanged(); })));
}

void MergeItemRequirementViewer::refresh() {
    // A change that arrives while this is false is not kept for later. The viewer catches up at
    // the next refresh after it is true again, since the count is read anew each time.
    if (!canRefresh) {
        return;
    }
    const MergeItem& item = MergeItemViewerController::requireItem(itemQuantity_);
    const int have = tableController_->getItemsAmount(itemQuantity_.mergeItemSerializationId);
    const bool isEnough = have >= itemQuantity_.amount;

    // It refreshes with every change of the board, and finding a picture by name is not free.
    if (shownItem_ != &item) {
        shownItem_ = &item;
        sceneObject().setName(item.serializeId());
        itemIcon_->setSprite(AllMergeItemsRendering::getSpriteForItem(item));
        infoButton_->setItem(&item);
    }
    // Either mark may be absent from a layout.
    for (SceneObject* mark : {checkbox_.get(), collectedBackground_.get()}) {
        if (mark) {
            mark->setActive(isEnough);
        }
    }
    if (quantityLabel_) {
        using enum CandyLabel::LabelColor;
        quantityLabel_->setColor(
            CandyLabel::getColorNotNull(isEnough ? PopUpLabelColor : ColorLose));
        // With one item on the board and two required, this reads 1/2 in the losing colour. The
        // count is not capped, so three of two reads 3/2.
        quantityLabel_->setText(fmt::format("{0}/{1}", have, itemQuantity_.amount));
    }
}

void MergeItemRequirementViewer::onItemOffersChanged() {
    const auto offer =
        BoardTaskItemOfferManager::Instance().findOffer(itemQuantity_.mergeItemSerializationId);
    exclamationMark_->setActive(offer.has_value());
    if (offer) {
        offerTimer_->startTimer(offer->endTime);
    } else {
        offerTimer_->stopTimer();
    }
}
