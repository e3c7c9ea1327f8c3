/*
 * Fills one item tile of the info pop-up from a DisplayConfig and, if the item is on offer, sells
 * it from there. init sets the marks, badge and icon, then showOffer wires the timer, price and
 * buy button. A successful purchase sends the item flying from the icon to its destination.
 */
#include "board_scene/info/merge_item_info_widget.h"

#include "app/prizes/prize_flights.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/ui/all_merge_items_rendering.h"
#include "board_scene/rendering/item_overlays.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(MergeItemInfoWidget);

namespace {

constexpr Color SILHOUETTE{87 / 255.0f, 87 / 255.0f, 87 / 255.0f, 50 / 255.0f};
constexpr float FLIGHT_END_SCALE = 0.5f;

bool hasNextLevel(const MergeItem& item) {
    // The last sibling is compared by address, so the item must be the very object the chain
    // holds. In a chain of A, B and C, A and B have a next level and C has none; an empty chain
    // gives false.
    const MergeItems& chain = DiscoveriesManager::Instance().getItemDependency(item).mergeSiblings;
    return !chain.empty() && chain.back() != &item;
}

} // namespace

void MergeItemInfoWidget::init(const DisplayConfig& config) {
    const MergeItem& item = *config.item;
    const bool isInChain = config.blockType == MergeInfoBlockType::ThisElement;

    sceneObject().setName(item.serializeId());
    stateLayoutIsActive_->setState(config.isActive ? "Active" : "Passive");
    creatorMark_->setActive(config.isProductionItem);
    nextArrow_->setActive(isInChain && !config.isLastIndexInRow && hasNextLevel(item));
    levelBadge_->setActive(isInChain);
    labelNumber_->setText(std::to_string(item.displayLevel()));
    infoButton_->sceneObject().setActive(config.isNeedToShowInfo);
    infoButton_->setItem(&item);
    setKnownState(item, config.knownItemState);
    if (config.taskItemOffer) {
        showOffer(item, *config.taskItemOffer);
    }
}

void MergeItemInfoWidget::setKnownState(const MergeItem& item, KnownItemState itemState) {
    const bool isHidden = itemState == KnownItemState::NotKnown;
    unknownMark_->setActive(isHidden);
    iconSprite_->setSprite(isHidden ? nullptr : AllMergeItemsRendering::getSpriteForItem(item));
    if (itemState == KnownItemState::NextKnownItem) {
        iconSprite_->setColor(SILHOUETTE);
    }
}

// The click handler and the subscription keep the item by reference, so it must outlive them.
void MergeItemInfoWidget::showOffer(const MergeItem& item, const BoardTaskItemOfferInfo& offer) {
    offer_->get<TimeConstraintWidget>("offerTimer")
        .setConstraint(TimeConstraintInfo{offer.startTime, offer.endTime});
    buyOfferButton_->setCoinsQuantity(offer.price);
    buyOfferButton_->signalOnClick().AddListener(
        this, [this, &item] { onBuyOfferButtonClick({item.serializeId(), 1}); });
    offer_->setActive(true);
    // Each change of the active offers looks this item up again and hides the panel once its offer
    // is missing.
    BoardTaskItemOfferManager::Instance().activeItemOffers().subscribe(this, [this, &item] {
        if (!BoardTaskItemOfferManager::Instance().findOffer(item.serializeId())) {
            offer_->setActive(false);
        }
    });
}

Task<void> MergeItemInfoWidget::onBuyOfferButtonClick(MergeItemQuantity offered) {
    const bool isBought = co_await BoardTaskItemOfferManager::Instance().buyItemOffer(
        offered.mergeItemSerializationId);
    // The widget can go while the purchase is awaited. The purchase stands then, and just the
    // flight is skipped.
    if (isBought && !isGone()) {
        SceneAnimationViewerParams flight;
        flight.originPosition = iconSprite_->worldCenter();
        flight.size = iconSprite_->size();
        flight.endScale = FLIGHT_END_SCALE;
        PrizeDestinations::startAnimation(makeRef<MergeItemTransactionItem>(offered), flight);
    }
}
