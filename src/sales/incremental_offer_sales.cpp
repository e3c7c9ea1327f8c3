/*
 * Sets the rules of two offers that come in sizes. The special merge pack travels through shared
 * state: the static pendingOfferItemId is examined by canStart, taken by onStart and written into
 * the sale's parameters, from which storedOfferItem can read it in the history. The Christmas bag
 * has no such hand-over; its size comes from the time left of the event, and its start depends on
 * that time, on the bag last bought and on canShow.
 */
#include "sales/incremental_offer_sales.h"

#include "app/config/game_features.h"
#include "app/events/christmas_event_time.h"
#include "app/events/event_window.h"
#include "board/tables/merge_table_controller_interface.h"
#include "catalog/items_list.h"
#include "core/text/translation.h"
#include "economy/payments/product_id.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "sales/sale_manager.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

#include <cmath>

namespace {

// Rounds to whole milliseconds: 7.0 becomes 420,000 and 0.5 becomes 30,000.
int64_t minutes(double count) {
    return std::llround(count * 60'000);
}

} // namespace

// The special merge pack.

std::string SpecialMergePackSaleInfo::pendingOfferItemId;

std::vector<IncrementalSaleStage::StageInfo>
SpecialMergePackIncrementalData::getSaleStageInfos() const {
    // The stages differ in product alone, since saleTitle gives one title for all of them.
    return {{"", ProductId::SpecialMergePackOffer1},
            {"", ProductId::SpecialMergePackOffer2},
            {"", ProductId::SpecialMergePackOffer3}};
}

// A sale that never ran, a run without parameters, a missing key and an empty id all come back as
// nullopt, so callers have one case to handle.
std::optional<std::string> SpecialMergePackSaleInfo::storedOfferItem() {
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(SALE_ID);
    if (!entry || !entry->customParameters) {
        return std::nullopt;
    }
    std::optional<std::string> item = entry->customParameters->getString(OFFER_ITEM_KEY);
    return item && !item->empty() ? item : std::nullopt;
}

SpecialMergePackSaleInfo::SpecialMergePackSaleInfo() {
    saleStage = readSavedStage(SALE_ID);
}

std::string SpecialMergePackSaleInfo::saleTitle() const {
    return Translation::_("Special Merge Pack");
}

int64_t SpecialMergePackSaleInfo::duration() const {
    return minutes(OFFER_DURATION_MINUTES);
}

int64_t SpecialMergePackSaleInfo::interval() const {
    return minutes(OFFER_INTERVAL_MINUTES);
}

bool SpecialMergePackSaleInfo::canStart(SpecialMergePackIncrementalData) {
    // The switch yields true while the sale is allowed, though its key is worded as a disabling
    // one.
    if (!GameFeatures::RemoteSwitch{"disableSpecialMergePackSale"}()) {
        return false;
    }
    // Copied, not taken, so a check that fails leaves the pending item in place for the next one;
    // onStart is what clears it.
    offerItemId = pendingOfferItemId;
    const ItemsList& catalog = ItemsList::Instance();
    const MergeItem* item = catalog.getItemBySerializationId(offerItemId);
    if (offerItemId.empty() || !item || item->rarity < OFFER_ITEM_MIN_RARITY) {
        return false;
    }
    // There may be no main line yet, and then there is no board to look at either.
    const Ref<WorldTaskController>& mainLine = TaskManager::Instance().mainTasks();
    const Ref<IMergeTableController> board = mainLine ? mainLine->tableController() : nullptr;
    // The item just merged counts as one, so an amount of 1 passes and 2 means that the player
    // holds another.
    if (!board || board->getItemsAmountFromTableOrInventory(*item) > 1) {
        return false;
    }
    // An item of level 5 asks for level 6 of the same group; the top level of a group has no next
    // and gets no offer.
    const MergeItem* next = catalog.getItem(item->groupId, item->level + 1);
    // Compares pointers, which works because both sides come from the same catalog. An id that the
    // catalog does not know gives null, and next has been tested against null first.
    return next &&
           std::ranges::any_of(mainLine->requiredForTasks().value(), [&](const std::string& id) {
               return catalog.getItemBySerializationId(id) == next;
           });
}

void SpecialMergePackSaleInfo::onStart() {
    // Takes the item and empties the shared slot in one step, so one merge does not feed two runs.
    offerItemId = std::exchange(pendingOfferItemId, {});
}

JSONObject SpecialMergePackSaleInfo::getSaleParameters() {
    // Adds to what the base class stores instead of replacing it, so the base class's own entries
    // are kept.
    JSONObject parameters = IncrementalSaleInfo::getSaleParameters();
    parameters.set(OFFER_ITEM_KEY, offerItemId);
    return parameters;
}

// The Christmas goody bag.

std::vector<IncrementalSaleStage::StageInfo>
ChristmasCurrencyIncrementalData::getSaleStageInfos() const {
    using LazyTranslation::_;
    return {{_("Gift Goody Bag"), ProductId::ChristmasCurrencyOffer1},
            {_("Gift Goody Bundle"), ProductId::ChristmasCurrencyOffer2},
            {_("Gift Goody Deluxe"), ProductId::ChristmasCurrencyOffer3}};
}

int ChristmasCurrencySaleInfo::stageForDaysLeft(float daysLeft) {
    return daysLeft < 1 ? 2 : daysLeft < 2 ? 1 : 0;
}

ChristmasCurrencySaleInfo::ChristmasCurrencySaleInfo() {
    // Chosen from the clock and not from a saved stage, unlike the merge pack.
    saleStage = ChristmasCurrencyIncrementalData(stageForDaysLeft(daysUntilChristmasEndsLeft()));
}

std::string ChristmasCurrencySaleInfo::saleTitle() const {
    const std::optional<std::string> title = saleStage.title();
    return Translation::_(title && !title->empty() ? *title : "Gift Goody Bag");
}

int64_t ChristmasCurrencySaleInfo::duration() const {
    return minutes(5);
}

float ChristmasCurrencySaleInfo::daysUntilChristmasEndsLeft() const {
    const BackendTime end = Provided<IChristmasEventTime>::get().eventEndTime();
    const int64_t left = EventWindow::until(end).timeToEnd(BackendTime::Now());
    // Milliseconds to days, with the fraction kept because the stages and the start depend on it:
    // 129,600,000 ms are 1.5 days.
    return static_cast<float>(left) / 24 / 3600 / 1000;
}

bool ChristmasCurrencySaleInfo::canStart(ChristmasCurrencyIncrementalData) {
    // Exactly 3 days left still passes.
    if (!Provided<IChristmasEventTime>::get().isEventActive() || daysUntilChristmasEndsLeft() > 3) {
        return false;
    }
    // Only the bag already bought is refused. Someone who bought the smallest with 2.5 days left
    // can be offered the middle one once less than 2 days remain, as the products then differ.
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(SALE_ID);
    if (entry && entry->hasSaleBought) {
        if (const std::optional<JSONObject> saved = savedStage(SALE_ID)) {
            ChristmasCurrencyIncrementalData bought;
            bought.fromJSON(*saved);
            if (bought.paymentProductId() == saleStage.paymentProductId()) {
                return false;
            }
        }
    }
    return canShow;
}
