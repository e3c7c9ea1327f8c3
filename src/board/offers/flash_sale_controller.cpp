/*
 * Runs a flash sale that is stored in the player's state under id_, as a store offer with its
 * slots and a record of the refresh step and the last refresh. The base class decides when an
 * offer is replaced, what a refresh costs and how a slot is sold; the subclasses supply buildOffer
 * and giveUnit. Changes leave as pending actions, and onPlayerUpdated copies the saved offer and
 * step into the observable lastOffer_ and refreshStep_. A sale runs from buyOfferItem, directly or
 * by way of a video, to fulfillSoldItem, which gives the unit and then lowers the stock.
 */
#include "board/offers/flash_sale_controller.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "board/offers/merge_demand_manager.h"
#include "board/offers/offer_actions.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/ads/video_ad_analytics_extra.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/ads/rewarded_video_viewer.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "task_catalog/task_controller.h"

namespace {

using SlotCurrency = MergeOfferItem::Currency;

constexpr int64_t STEP_TIME = MergeDemandManager::REFRESH_SALE_INTERVAL;

// The pointers to members name the player's list and the record's id field, so one search serves
// both offers and sale records. The result is a copy that callers may edit and pass to save; it is
// empty when there is no player or no match.
template <class Record>
std::optional<Record> findSaved(Section<std::vector<Record>> MergePlayer::* list,
                                std::string Record::* key, const std::string& id) {
    const Ref<MergePlayer> player = LocalApi::Instance().currentPlayer();
    const Record* found =
        player
            ? Lists::findIf(*(*player.*list), [&](const Record& each) { return each.*key == id; })
            : nullptr;
    return found ? std::optional(*found) : std::nullopt;
}

void save(MergeStoreOffer offer) {
    ApiPendingActions::Instance().addAction(makeRef<StoreOfferSaveAction>(std::move(offer)));
}

void save(PlayerFlashSaleInfo info) {
    ApiPendingActions::Instance().addAction(makeRef<FlashSaleSaveAction>(std::move(info)));
}

TransactionBenefit benefitOf(const MergeOfferItem& slot, int amount) {
    return TransactionBenefit::mergeItemBenefit(
        MergeItemBenefit{{slot.itemQuantity.mergeItemSerializationId, amount}, slot.tableId});
}

/// Whether both are the same offer, whatever has been bought from it.
bool isSameOffer(const MergeStoreOffer& a, const MergeStoreOffer& b) {
    const auto itemOf = [](const MergeOfferItem& slot) {
        return slot.itemQuantity.mergeItemSerializationId;
    };
    // A sale lowers a slot's amount and may turn Free into Video, so neither is compared. Equal
    // lists also have equal lengths, so an index into one offer is valid in the other.
    return a.validUntil == b.validUntil &&
           std::ranges::equal(a.offers, b.offers, {}, itemOf, itemOf);
}

} // namespace

FlashSaleControllerBase::FlashSaleControllerBase(Ref<ITaskController> taskController,
                                                 std::string id)
    : taskController_(std::move(taskController)), id_(std::move(id)) {
    LocalApi::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                                weakly(this, [this] { onPlayerUpdated(); }));
}

std::optional<MergeStoreOffer> FlashSaleControllerBase::storeOffer() const {
    return findSaved(&MergePlayer::storeOffers, &MergeStoreOffer::offerId, id_);
}

std::optional<PlayerFlashSaleInfo> FlashSaleControllerBase::flashSaleInfo() const {
    return findSaved(&MergePlayer::flashSalesInfo, &PlayerFlashSaleInfo::id, id_);
}

void FlashSaleControllerBase::onPlayerUpdated() {
    std::optional<MergeStoreOffer> offer = storeOffer();
    // Without a saved offer the observers keep the last one they were given.
    if (!offer) {
        return;
    }
    lastOffer_.setValue(std::move(offer));
    if (const auto info = flashSaleInfo()) {
        refreshStep_.setValue(info->saleRefreshStep);
    } else {
        tryToCreateFlashSaleInfo();
    }
}

void FlashSaleControllerBase::tryToCreateFlashSaleInfo() {
    // An existing record must stay, or each new offer would set the refresh step, and with it the
    // price, back to the start.
    if (!flashSaleInfo()) {
        save(PlayerFlashSaleInfo{id_, 0, BackendTime::BackendNow()});
    }
}

bool FlashSaleControllerBase::isExpired(const std::optional<MergeStoreOffer>& offer) {
    // A missing offer counts as expired, so that generateOffer can create the first one.
    return !offer || offer->validUntil < BackendTime::BackendNow();
}

bool FlashSaleControllerBase::generateOffer(bool force) {
    std::optional<MergeStoreOffer> offer;
    // The offer stays empty if the current one still runs, and also if buildOffer has nothing to
    // sell; the caller gets false in both cases.
    if (force || isExpired(storeOffer())) {
        offer = buildOffer();
    }
    if (!offer) {
        return false;
    }
    // storeOffer searches by id_, so the offer has to carry it, whatever id the subclass put in.
    offer->offerId = id_;
    tryToCreateFlashSaleInfo();
    save(std::move(*offer));
    return true;
}

int FlashSaleControllerBase::getRefreshSaleCrystalsPrice() const {
    const auto& prices = MergeDemandManager::refreshSaleSteps;
    // Steps beyond the end of the list go on costing the last price. The list must not be empty,
    // since clamp needs an upper bound that is not below the lower one.
    return prices[std::clamp(refreshStep_.value(), 0, Lists::count(prices) - 1)];
}

// Replaces the offer even if it still runs, and raises the step. It takes no crystals itself.
bool FlashSaleControllerBase::refreshSale() {
    if (!generateOffer(true)) {
        return false;
    }
    // The call to value() relies on the record that generateOffer creates when there is none.
    const int step = flashSaleInfo().value().saleRefreshStep + 1;
    // The window grows with the step: going from step 2 to step 3 makes it three intervals long,
    // counted from now.
    refreshMaxTime_ = step * STEP_TIME;
    save(PlayerFlashSaleInfo{id_, step, BackendTime::BackendNow()});
    return true;
}

void FlashSaleControllerBase::updateTime() {
    std::optional<PlayerFlashSaleInfo> info = flashSaleInfo();
    if (!info || !info->lastRefreshSaleTime.isTimeSet() || !BackendTime::isTimeValid()) {
        return;
    }
    // Zero means that no refresh has set the window since this controller was created, so it is
    // worked out from the saved step.
    if (refreshMaxTime_ == 0) {
        refreshMaxTime_ = info->saleRefreshStep * STEP_TIME;
    }
    // With a window of three intervals, 2.5 intervals left give step 2 + 1 = 3 and 1.5 left give 1
    // + 1 = 2. Once the window has run out the step is 0.
    const int64_t remaining =
        (info->lastRefreshSaleTime + refreshMaxTime_).timeSince(BackendTime::BackendNow());
    // Time only lowers the step, also in the very millisecond of a refresh.
    const int step = remaining < 1 ? 0 : static_cast<int>(remaining / STEP_TIME + 1);
    // At the moment of a refresh to step 3 the full window is left, which gives 3 + 1 = 4, and
    // this comparison discards it. It also avoids a save while the step stands still.
    if (step < info->saleRefreshStep) {
        info->saleRefreshStep = step;
        save(std::move(*info));
    }
}

bool FlashSaleControllerBase::buyOfferItem(RefererCategory category, const MergeOfferItem& request,
                                           const CurrentEvent& currentEvent) {
    // With no saved offer an empty one stands in, so the search below finds no slot and the
    // purchase is refused.
    const MergeStoreOffer offer = storeOffer().value_or(MergeStoreOffer());
    const std::string& itemId = request.itemQuantity.mergeItemSerializationId;
    // The request only picks the slot; price and stock come from the saved offer. The currency has
    // to match as well, so a request for a free unit finds nothing once that slot has turned into
    // a video slot.
    const MergeOfferItem* slot = Lists::findIf(offer.offers, [&](const MergeOfferItem& each) {
        return each.currency == request.currency && each.itemQuantity.amount > 0 &&
               each.itemQuantity.mergeItemSerializationId == itemId;
    });
    if (!slot) {
        return false;
    }
    // The slot pointer leads into a local copy that is gone when a video ends, so the position is
    // passed on instead.
    const int index = static_cast<int>(slot - offer.offers.data());
    const std::string productId = "flash-sale-" + itemId;
    CrystalsManager& crystals = CrystalsManager::Instance();

    switch (slot->currency) {
    case SlotCurrency::Free:
        fulfillSoldItem(offer, index);
        return true;
    case SlotCurrency::Crystals:
        if (!crystals.isEnoughCrystals(slot->price)) {
            return false;
        }
        crystals.subtractCrystals(productId, slot->price, category, benefitOf(*slot, 1),
                                  currentEvent);
        fulfillSoldItem(offer, index);
        return true;
    case SlotCurrency::Video:
        // The outcome is known only in the callback, so this case ends in false: nothing has been
        // bought yet. The callback holds its own copy of the offer, which still describes the
        // promised unit if the saved offer is replaced during the video.
        RewardedVideoViewer::Instance().showVideoAndLoadNextRoute(
            RewardedVideoAnalyticsParameters::create(
                category, productId,
                VideoAdAnalyticsExtra{
                    currentEvent, benefitOf(*slot, slot->itemQuantity.amount), {}}),
            {this, [this, offer, index](bool isWatched) {
                 if (isWatched) {
                     fulfillSoldItem(offer, index);
                 }
             }});
        break;
    }
    return false;
}

// A video outlasts some offers. Its unit is owed all the same, but not by the offer that followed.
void FlashSaleControllerBase::fulfillSoldItem(const MergeStoreOffer& offer, int index) {
    // The unit is taken from the offer as it was at the purchase. If it cannot be given, the stock
    // is left alone.
    if (!giveUnit(offer.offers[index])) {
        return;
    }
    // The offer is read again because other units may have been sold during a video, and saving
    // the older copy would bring them back into stock.
    std::optional<MergeStoreOffer> stored = storeOffer();
    if (!stored || !isSameOffer(*stored, offer)) {
        // This path saves no offer, so it asks for the sending itself.
        ApiPendingActions::Instance().sendToServerLater();
        return;
    }
    MergeOfferItem& slot = stored->offers[index];
    slot.itemQuantity.amount = std::max(slot.itemQuantity.amount - 1, 0);
    // Only the first unit is free: a Free slot with 3 units becomes a Video slot with 2.
    if (slot.currency == SlotCurrency::Free) {
        slot.currency = SlotCurrency::Video;
    }
    save(std::move(*stored));
}

std::optional<MergeStoreOffer> FlashSaleController::buildOffer() const {
    return MergeDemandManager::Instance().generateNewOffer(*taskController_);
}

// A video that ends while the game loads again finds no board: the unit goes with the state that
// the reload drops, as whatever is given in that moment does, and the slot keeps it.
bool FlashSaleController::giveUnit(const MergeOfferItem& slot) const {
    const Ref<IMergeTableController> board =
        MergeTablesManager::Instance().getTableControllerByIdOrMain(slot.tableId);
    if (!board) {
        Log::warning("[FlashSale] no board for {}: the game is loading again",
                     slot.itemQuantity.mergeItemSerializationId);
        return false;
    }
    board->addItemsToTable({{slot.itemQuantity.mergeItemSerializationId, 1}}, true);
    return true;
}

std::optional<MergeStoreOffer> ZovorozevTicketsSaleController::buildOffer() const {
    const auto pack = [&](int level, SlotCurrency currency, int price, int tickets) {
        // This is the stock, so each pack can be sold twice. The tickets that one unit brings are
        // kept apart in quantity, which giveUnit reads.
        constexpr int UNITS = 2;
        return MergeOfferItem{
            .itemQuantity = {MergeItemId{"zovorozev-event-coins-item", level}.serializeId(), UNITS},
            .price = price,
            .currency = currency,
            .tableId = taskController_->tableController()->tableId(),
            .offerType = FlashOfferType::Currency,
            .quantity = tickets};
    };
    // The packs' prices and tickets are content/events/premiere.json's, which the server checks.
    std::vector<MergeOfferItem> packs;
    for (const JSONObject& row :
         EventTables::file("premiere").get<std::vector<JSONObject>>("ticketPacks")) {
        // Only the exact text "Video" makes a video pack; any other currency is sold for crystals.
        packs.push_back(pack(row.getInt("level"),
                             row.get<std::string>("currency") == "Video" ? SlotCurrency::Video
                                                                         : SlotCurrency::Crystals,
                             row.getInt("price"), row.getInt("tickets")));
    }
    return MergeStoreOffer{
        id(), BackendTime::BackendNow() + MergeDemandManager::OFFER_EXPIRATION_TIME, packs};
}

// Credits the slot's tickets directly instead of placing an item, so it needs no board and always
// reports success.
bool ZovorozevTicketsSaleController::giveUnit(const MergeOfferItem& slot) const {
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, {.tickets = slot.quantity},
        RefererCategory::ZovorozevEvent, InGameEventInfo{"ZovorozevEvent", "Zovorozev Event"});
    return true;
}
