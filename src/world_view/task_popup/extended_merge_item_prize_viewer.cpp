/*
 * Shows one prize as an item's icon or an amount of experience, and later flies that same prize
 * from where the widget stands. init keeps the prize in prize_, and launchAnimation picks its
 * flight from it by the same tests, so what flies matches what was shown.
 */
#include "world_view/task_popup/extended_merge_item_prize_viewer.h"

#include "app/prizes/prize_flights.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/ui/all_merge_items_rendering.h"
#include "economy/rewards/transaction_items.h"

REGISTER_COMPONENT(ExtendedMergeItemPrizeViewer);

namespace {

constexpr Vec2 FLYING_ITEM_SIZE{200, 200};
constexpr float FLYING_ITEM_END_SCALE = 0.5f;

} // namespace

void ExtendedMergeItemPrizeViewer::init(const ExtendedMergeItemPrize& prize) {
    prize_ = prize;
    if (prize.mergeItem) {
        mergeItemIcon_->setSprite(AllMergeItemsRendering::getSpriteForItem(*prize.mergeItem));
        stateLayout_->setState("MergeItem");
    } else {
        // An item takes precedence over experience; with neither, the label gets 0 and the None
        // state is chosen.
        quantityLabel_->setText(std::to_string(prize.experience));
        stateLayout_->setState(prize.experience > 0 ? "Experience" : "None");
    }
}

Task<void> ExtendedMergeItemPrizeViewer::launchAnimation() const {
    const Vec2 here = sceneObject().worldPosition();
    if (prize_.mergeItem) {
        return PrizeDestinations::startAnimation(
            makeRef<MergeItemTransactionItem>(*prize_.mergeItem, 1),
            {.originPosition = here, .size = FLYING_ITEM_SIZE, .endScale = FLYING_ITEM_END_SCALE});
    }
    if (prize_.experience > 0) {
        return PrizeDestinations::startAnimation(
            makeRef<ExperienceTransactionItem>(prize_.experience), {.originPosition = here});
    }
    // With nothing to fly, the caller still gets a task that it can await with the others.
    return completedTask();
}
