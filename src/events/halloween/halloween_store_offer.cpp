/*
 * Lists the three Halloween bags and sells them. `offerItems` asks the event manager whether
 * today's video is still available, and `buyOfferItem` settles the payment by currency before
 * `fulfillSoldItem` sends the bag to its board. A watched video is reported back to the manager,
 * and that closes the video offer for the day.
 */
#include "events/halloween/halloween_store_offer.h"

#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/merge_item_id.h"
#include "economy/ads/video_ad_analytics_extra.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/wallet/wallet_managers.h"
#include "events/halloween/halloween_event_manager.h"
#include "framework/ads/rewarded_video_viewer.h"

namespace {

using Currency = MergeOfferItem::Currency;

MergeOfferItem bag(int level, int price, Currency currency, bool isInfinite, int amount) {
    return {.itemQuantity = {MergeItemId{"halloween-creator", level}.serializeId(), amount},
            .price = price,
            .currency = currency,
            .tableId = MergeTablesManager::MAIN_TABLE_ID,
            .placement = RefererCategory::GameStoreHalloweenChests,
            .isInfinite = isInfinite};
}

TransactionBenefit benefitOf(const MergeOfferItem& item, int amount) {
    return TransactionBenefit::mergeItemBenefit(
        MergeItemBenefit{{item.itemQuantity.mergeItemSerializationId, amount}, item.tableId});
}

// Built from the serialized item id, so each bag level has its own product id, the same for video
// and crystal payments.
std::string productIdOf(const MergeOfferItem& item) {
    return "halloween-offer-" + item.itemQuantity.mergeItemSerializationId;
}

} // namespace

std::vector<MergeOfferItem> HalloweenStoreOffer::offerItems() const {
    // Once today's video is used, the first bag stays in the list with an amount of 0 and not
    // infinite, so the list keeps three entries in the same order.
    const bool video = HalloweenEventManager::Instance().canWatchRvForReward();
    return {bag(0, 1, Currency::Video, video, video ? 1 : 0),
            bag(1, 40, Currency::Crystals, true, 1), bag(2, 70, Currency::Crystals, true, 1)};
}

bool HalloweenStoreOffer::buyOfferItem(RefererCategory category, const CurrentEvent& currentEvent,
                                       MergeOfferItem offerItem, CallbackVoid onOfferEnds) const {
    switch (offerItem.currency) {
    case Currency::Free:
        offerItem.currency = Currency::Video;
        fulfillSoldItem(offerItem);
        onOfferEnds();
        return true;
    case Currency::Video:
        // The outcome comes through the callback, so this branch returns false even if the video
        // is then watched to the end. The item is captured by value because the callback may run
        // after this method has returned.
        RewardedVideoViewer::Instance().showVideoAndLoadNextRoute(
            RewardedVideoAnalyticsParameters::create(
                category, productIdOf(offerItem),
                VideoAdAnalyticsExtra{
                    currentEvent, benefitOf(offerItem, offerItem.itemQuantity.amount), {}}),
            [offerItem, onOfferEnds](bool isWatched) {
                // A video that was not watched delivers nothing, leaves the day's offer open and
                // does not run `onOfferEnds`.
                if (isWatched) {
                    fulfillSoldItem(offerItem);
                    HalloweenEventManager::Instance().setRvRewardTime();
                    onOfferEnds();
                }
            });
        return false;
    case Currency::Crystals: {
        CrystalsManager& crystals = CrystalsManager::Instance();
        // Checked before anything is taken: with 39 crystals the bag at 40 is refused, and neither
        // balance nor board changes.
        if (!crystals.isEnoughCrystals(offerItem.price)) {
            return false;
        }
        crystals.subtractCrystals(productIdOf(offerItem), offerItem.price, category,
                                  benefitOf(offerItem, 1), currentEvent);
        fulfillSoldItem(offerItem);
        onOfferEnds();
        return true;
    }
    }
    return false;
}

// Delivers exactly one, whatever amount the offer item carries. The board is found by the item's
// table id, with the main one as fallback.
void HalloweenStoreOffer::fulfillSoldItem(const MergeOfferItem& offerItem) {
    MergeTablesManager::Instance()
        .getTableControllerByIdOrMain(offerItem.tableId)
        ->addItemsToTable({{offerItem.itemQuantity.mergeItemSerializationId, 1}}, true);
}
