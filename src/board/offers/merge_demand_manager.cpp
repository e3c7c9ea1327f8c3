/*
 * Turns the needs of a board's tasks into store offers and hands out the flash sales that sell
 * them. An offer starts from the demanded items that the player knows, split into video and
 * crystal candidates; when those are too few, products of the board's generators fill it up.
 * Demand is cached per controller and type until that board's items change. init() has to run
 * before an offer is drawn, as it sets the prices, which serve event boards as well.
 */
#include "board/offers/merge_demand_manager.h"

#include "app/config/game_features.h"
#include "app/events/merge_game_event.h"
#include "app/scenes/main_line.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/discoveries/discovery_actions.h"
#include "board/offers/flash_sale_chests.h"
#include "board/offers/offer_actions.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_tables_manager.h"
#include "core/util/u_random.h"
#include "economy/monetization/monetization_manager.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "task_catalog/task_controller.h"

namespace {

using SlotCurrency = MergeOfferItem::Currency;

// Both the id of the main sale and the offerId of the tutorial offer. Because they are equal,
// saving the tutorial offer puts it in the place of that sale's offer.
constexpr const char* MAIN_STORE_OFFER = "mainStoreOffer";

// Video, crystal and chest slots together; the slots that events add come on top.
constexpr int OFFER_ITEMS = 6;
constexpr int OFFER_VIDEO_PAYERS_ITEMS = 1;
constexpr int OFFER_VIDEO_NON_PAYERS_ITEMS = 2;
constexpr int OFFER_VIDEO_CHINA_ITEMS = 4;
constexpr int MAX_VIDEO_ITEM_LEVEL = 1;
constexpr float OFFER_TARGET_RARITY = 100;

// How many units a slot holds, by whether one costs more than CRYSTAL_PRICE.
constexpr int CRYSTAL_PRICE = 20;
constexpr int CRYSTALS_LESS_THAN_20_MIN = 5;
constexpr int CRYSTALS_LESS_THAN_20_MAX = 10;
constexpr int CRYSTALS_MORE_THAN_20_MIN = 3;
constexpr int CRYSTALS_MORE_THAN_20_MAX = 5;

// The region decides first. Only outside ChinaIOS does paying matter: payers get 1 video slot,
// others 2.
int videoSlotCount() {
    if (GameRegionConfig::currentRegionType == GameRegionType::ChinaIOS) {
        return OFFER_VIDEO_CHINA_ITEMS;
    }
    return MonetizationManager::Instance().getFlashSalePricing() == FlashSalePricing::Payer
               ? OFFER_VIDEO_PAYERS_ITEMS
               : OFFER_VIDEO_NON_PAYERS_ITEMS;
}

/// The demanded items that may be sold, each list of crystal items within the next.
struct OfferCandidates {
    MergeItems video;
    MergeItems rareParts;
    MergeItems parts;
    MergeItems all;
};

// Puts an item either in the video list or in the crystal lists, not in both, so that it is not
// sold in two slots. The input is shuffled, so chance decides which low-level items get the video
// slots; the rest of them are sold for crystals.
OfferCandidates sortOut(const std::vector<MergeItemDemand>& demanded) {
    const int videoSlots = videoSlotCount();
    OfferCandidates candidates;
    for (const MergeItemDemand& entry : demanded) {
        const MergeItem* item = entry.item;
        if (Lists::count(candidates.video) < videoSlots && item->level <= MAX_VIDEO_ITEM_LEVEL &&
            !MergeRules::isGeneratorGroup(*item)) {
            candidates.video.push_back(item);
            continue;
        }
        candidates.all.push_back(item);
        // An item that a task asks for itself has 0 here and goes into `all` alone; parts are
        // those that still have to be merged upwards.
        if (entry.levelsTillRequiredForTask > 0) {
            candidates.parts.push_back(item);
            if (item->rarity >= OFFER_TARGET_RARITY) {
                candidates.rareParts.push_back(item);
            }
        }
    }
    return candidates;
}

MergeItems shuffledProductsOf(const IMergeTableController& board) {
    MergeItems products = board.getAllProducedItemsFromGeneratorsList(board.getAllGenerators());
    std::erase_if(products, [](const MergeItem* item) { return item->prohibitAdvertising; });
    URandom::shuffleArray(products);
    return products;
}

// Makes the sale on the first call that has a task controller and brings its refresh step up to
// date at once. Later calls return the same sale until init() drops it. With neither a sale nor a
// controller the result is null.
template <class Sale>
Ref<FlashSaleControllerBase> ensureSale(Ref<FlashSaleControllerBase>& sale,
                                        const Ref<ITaskController>& tasks, const char* id) {
    if (!sale && tasks) {
        sale = makeRef<Sale>(tasks, id);
        sale->updateTime();
    }
    return sale;
}

} // namespace

void MergeDemandManager::init() {
    // The subscriptions of all these ended with the last log-in.
    demandCaches_.clear();
    flashSale_ = zovorozevSale_ = zovorozevCoinsSale_ = nullptr;

    defaultPricing_ = MergeTablesManager::Instance().getMainTableController()->mergeRules().pricing;
    ensureSale<FlashSaleController>(flashSale_, Provided<IMainLine>::get().taskController(),
                                    MAIN_STORE_OFFER);
}

MergeDemand MergeDemandManager::getTasksDemand(const ITaskController* controller, DemandType type) {
    if (!controller) {
        return {};
    }
    const std::string id(controller->controllerId());
    if (!demandCaches_.contains(id)) {
        // The entry also marks that the subscription exists. The callback clears the inner map
        // alone, so the entry stays and the same id is not subscribed twice.
        demandCaches_.set(id, {});
        controller->tableController()->onItemsOnTableChanged().subscribe(
            LocalApi::ManagersContext(), weakly(this, [this, id] { demandCaches_[id].clear(); }));
    }
    OrderedMap<DemandType, MergeDemand>& cache = demandCaches_.at(id);
    if (!cache.contains(type)) {
        cache.set(type, MergeDemand::getCurrentDemand(*controller, type));
    }
    return cache.at(type);
}

MergeDemand MergeDemandManager::getMainTasksDemand() {
    return getTasksDemand(Provided<IMainLine>::get().taskController().get(), DemandType::MainTask);
}

std::optional<MergeStoreOffer>
MergeDemandManager::generateNewOffer(const ITaskController& controller) {
    // Demand is not tested, so an item that is on the board in full, with a demand of 0, can be
    // offered too.
    const auto isKnown = [](const MergeItemDemand& entry) {
        return DiscoveriesManager::Instance().isKnownItem(*entry.item);
    };
    std::vector<MergeItemDemand> demanded = getTasksDemand(&controller, DemandType::MainTask)
                                                .getItems(isKnown, DemandMode::AllowAdvertising);
    URandom::shuffleArray(demanded);
    OfferCandidates candidates = sortOut(demanded);

    const Ref<IMergeTableController> board = controller.tableController();
    // From the narrowest list to the widest, the first that fills the crystal slots wins: with 3
    // slots to fill, 2 rare parts and 4 parts, the parts make the offer.
    for (const MergeItems* items : {&candidates.rareParts, &candidates.parts, &candidates.all}) {
        if (auto offer = createOfferForItems(*items, candidates.video, board->tableId())) {
            return offer;
        }
    }
    // Each item once: a purchase takes from the first slot that sells it, whichever was tapped.
    for (const MergeItem* product : shuffledProductsOf(*board)) {
        if (!Lists::contains(candidates.all, product)) {
            candidates.all.push_back(product);
        }
    }
    // No video items are passed now, so crystal items have to fill all 6 slots, or 5 beside a
    // chest; otherwise there is no offer.
    return createOfferForItems(candidates.all, {}, board->tableId());
}

std::optional<MergeStoreOffer>
MergeDemandManager::createOfferForItems(const MergeItems& items, const MergeItems& videoItems,
                                        const std::string& tableId) const {
    // Video slots that found no item become crystal slots: 1 video item and a chest leave 6 - 1 -
    // 1 = 4.
    const int crystalSlots =
        OFFER_ITEMS - Lists::count(videoItems) - (GameFeatures::flashSaleChests() ? 1 : 0);
    if (Lists::count(items) < crystalSlots) {
        return std::nullopt;
    }

    MergeStoreOffer offer;
    offer.validUntil = BackendTime::BackendNow() + OFFER_EXPIRATION_TIME;
    const auto addSlot = [&](const MergeItem& item, int amount, SlotCurrency currency) {
        const int price =
            currency == SlotCurrency::Video ? 1 : defaultPricing_.getPurchaseCrystalsPrice(item);
        offer.offers.push_back({{item.serializeId(), amount}, price, currency, tableId});
    };
    const auto addShuffled = [&](MergeItems slotItems, SlotCurrency currency) {
        URandom::shuffleArray(slotItems);
        for (const MergeItem* item : slotItems) {
            addSlot(*item, drawOfferAmount(*item), currency);
        }
    };
    addShuffled(videoItems, SlotCurrency::Video);
    // The front of the list gets the slots, which is why demanded items stand before generator
    // products there. The shuffle that follows changes only their places in the offer.
    addShuffled({items.begin(), items.begin() + crystalSlots}, SlotCurrency::Crystals);
    if (GameFeatures::flashSaleChests()) {
        addSlot(FlashSaleChests::getRandomItem(), 1, SlotCurrency::Crystals);
    }
    for (const Ref<IMergeGameEvent>& event : Provided<IMergeGameEvents>::get().activeEvents()) {
        Lists::append(offer.offers, event->generateFlashSaleItems());
    }
    return offer;
}

// A price of exactly 20 still counts as cheap and gives 5 to 10 units; from 21 on there are 3 to
// 5.
int MergeDemandManager::drawOfferAmount(const MergeItem& item) const {
    return defaultPricing_.getPurchaseCrystalsPrice(item) <= CRYSTAL_PRICE
               ? Random::shared().range(CRYSTALS_LESS_THAN_20_MIN, CRYSTALS_LESS_THAN_20_MAX + 1)
               : Random::shared().range(CRYSTALS_MORE_THAN_20_MIN, CRYSTALS_MORE_THAN_20_MAX + 1);
}

void MergeDemandManager::generateTutorialOffer() {
    std::optional<MergeStoreOffer> offer =
        generateNewOffer(*Provided<IMainLine>::get().taskController());
    if (!offer) {
        return;
    }
    offer->offerId = MAIN_STORE_OFFER;
    // front() is valid because an offer that was made has at least six slots. It is a video item
    // if there is one. The slot turns free and gains a unit, so a drawn 5 becomes 6.
    offer->offers.front().currency = SlotCurrency::Free;
    ++offer->offers.front().itemQuantity.amount;
    ApiPendingActions::Instance().addAction(makeRef<StoreOfferSaveAction>(std::move(*offer)));
}

Ref<ITaskController> MergeDemandManager::getZovorozevTaskController() const {
    for (const Ref<IMergeGameEvent>& event : Provided<IMergeGameEvents>::get().activeEvents()) {
        if (event->eventType() == MergeEventType::ZodidavidIveda) {
            return event->taskController();
        }
    }
    return nullptr;
}

Ref<FlashSaleControllerBase> MergeDemandManager::getZovorozevFlashSaleController() {
    return ensureSale<FlashSaleController>(zovorozevSale_, getZovorozevTaskController(),
                                           "zovorozevSale");
}

Ref<FlashSaleControllerBase> MergeDemandManager::getZovorozevCoinsSaleController() {
    return ensureSale<ZovorozevTicketsSaleController>(
        zovorozevCoinsSale_, getZovorozevTaskController(), "zovorozevCoinsSale");
}

// Returns a copy, so a change reaches the player's record only through updateItemHistory().
std::optional<ItemHistory> MergeDemandManager::getItemHistory(const std::string& historyId) const {
    const ItemHistory* history =
        LocalApi::Instance().currentPlayer()->playerItemsHistory->getHistoryById(historyId);
    return history ? std::optional(*history) : std::nullopt;
}

void MergeDemandManager::updateItemHistory(const ItemHistory& history) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateItemsHistoryAction>(history));
}
