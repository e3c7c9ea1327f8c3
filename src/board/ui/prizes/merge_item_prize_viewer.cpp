/*
 * Shows a prize item in a layout and starts the flights of won items. The overload with an amount
 * looks up the catalog item, leaves picture, name and info button to the plain overload, and then
 * adds the count.
 */
#include "board/ui/prizes/merge_item_prize_viewer.h"

#include <fmt/core.h>

#include "app/prizes/prize_flights.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/ui/all_merge_items_rendering.h"
#include "core/text/translation.h"
#include "platform/base/log.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(MergeItemPrizeViewer);

namespace {

constexpr Vec2 FLIGHT_SIZE{200, 200};
constexpr float FLIGHT_END_SCALE = 0.5f;

} // namespace

Task<void>
MergeItemPrizeViewer::showItemsFlyAnimation(const std::vector<MergeItemPrizeViewer*>& prizeViewers,
                                            const std::vector<MergeItemQuantity>& prizeItems) {
    std::vector<Task<void>> flights;
    // The shorter list sets the limit: four items and three viewers make three flights, and the
    // fourth item gets none.
    for (size_t i = 0; i < prizeItems.size() && i < prizeViewers.size(); ++i) {
        SceneAnimationViewerParams flight;
        // The starting point is read now, so the viewers must already be in their places.
        flight.originPosition = prizeViewers[i]->itemIcon_->worldCenter();
        flight.size = FLIGHT_SIZE;
        flight.endScale = FLIGHT_END_SCALE;
        flights.push_back(PrizeDestinations::startAnimation(
            makeRef<MergeItemTransactionItem>(prizeItems[i]), flight));
    }
    return whenAll(std::move(flights));
}

void MergeItemPrizeViewer::init(const MergeItem& item) {
    itemIcon_->setSprite(AllMergeItemsRendering::getSpriteForItem(item));
    if (itemName_) {
        itemName_->setText(Translation::_(item.displayName));
    }
    if (infoButton_) {
        // The button keeps this address, so the item has to outlive its use there.
        infoButton_->setItem(&item);
    }
}

void MergeItemPrizeViewer::init(IMergeTableController&, const MergeItemQuantity& itemQuantity) {
    const MergeItem* item = itemQuantity.item();
    if (!item) {
        Log::error("Item is missing {}", itemQuantity.mergeItemSerializationId);
        // The viewer keeps whatever it showed before.
        return;
    }
    init(*item);
    if (itemCount_) {
        // An amount of 3 reads "x3".
        itemCount_->setText(fmt::format("x{0}", itemQuantity.amount));
    }
}
