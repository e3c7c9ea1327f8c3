/*
 * Defines three sales of packs and slots: when each may start, which product it offers and what it
 * keeps between runs. The inventory and milestone sales choose among products by payer groups, and
 * both carry their state in the parameters stored with the sale's history, which lastParameters
 * reads back. The milestone sale also holds a working copy of that state, which init loads,
 * onStart advances and getSaleParameters writes out, so these must agree on the keys. Board and
 * story may be absent early on, and each check allows for that.
 */
#include "sales/item_pack_sales.h"

#include "app/config/game_features.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "framework/time/backend_time.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"
#include "sales/sale_manager.h"
#include "task_catalog/task_types.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

#include <fmt/core.h>

namespace {

using TimeUtilsMS::hours;

/// The parameters that the sale's last run stored, if it ran before.
std::optional<JSONObject> lastParameters(std::string_view saleId) {
    // Tells two cases apart: nullopt means that the sale never ran, an empty object that it ran
    // without storing anything.
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(saleId);
    return entry ? entry->customParameters.value_or(JSONObject()) : std::optional<JSONObject>();
}

// The result holds a value even without an offer, as a fixed product is used instead of nullopt.
// Code that must know whether there is an offer has to test the offer itself, as the milestone
// sale's canStart does.
std::optional<PaymentProductId> productOf(const DailyOffer* offer) {
    return offer && offer->productId ? *offer->productId : PaymentProductId{"", ""};
}

/// One group of a payer table, holding those of the table's products that the price list has.
PayerGroup payerGroup(const PayerOffers& table, std::vector<PaymentProductId> ids, int min,
                      std::optional<int> max) {
    // A max of nullopt leaves the group open at the top.
    return {table.generateOffersByIds(ids), min, max};
}

/// None before the story has loaded.
const Ref<WorldTaskController>& mainLine() {
    return TaskManager::Instance().mainTasks();
}

// Counts zero until the story has loaded.
int doneMapTasks() {
    return mainLine() ? mainLine()->getDoneTasks(TaskType::WorldTask) : 0;
}

} // namespace

void RecordedEndSaleInfo::onFinish() {
    // Overrides in the sales below call this first and then do their own work.
    finishRecordingEnd();
}

// The generators pack.

std::string GeneratorsPackSaleInfo::saleTitle() const {
    return Translation::_("Generators Pack");
}

std::optional<PaymentProductId> GeneratorsPackSaleInfo::paymentProductId() const {
    return PaymentProductId{ProductId::generatorsPackSale, "generators_pack_crystals"};
}

int64_t GeneratorsPackSaleInfo::duration() const {
    return hours(9);
}

int64_t GeneratorsPackSaleInfo::interval() const {
    return hours(72);
}

bool GeneratorsPackSaleInfo::canStart() {
    // Once no generator is missing, the pack has nothing to give, so the sale stays away whatever
    // the level.
    return GameFeatures::RemoteSwitch{"disableGeneratorsPackSale"}() &&
           LevelManager::currentLevel() >= MIN_PLAYER_XP_LEVEL &&
           !DiscoveriesManager::Instance().getMissingGeneratorOfferPrizes().empty();
}

// The inventory slots.

PayerOffers InventorySlotsSaleData::create() {
    const PaymentProductId offers[] = {OFFER_1, OFFER_2, OFFER_3, OFFER_4, OFFER_5};
    PayerOffers table({std::begin(offers), std::end(offers)});
    // Paired with the offers by position, so a new offer needs a bound of its own. OFFER_2 serves
    // payments from 5 to 10, and OFFER_5 those from 50 up.
    const int bounds[] = {0, 5, 10, 20, 50};
    for (int i = 0; i < std::ssize(offers); ++i) {
        const bool last = i + 1 == std::ssize(offers);
        table.addGroup(payerGroup(table, {offers[i]}, bounds[i],
                                  last ? std::nullopt : std::optional(bounds[i + 1])));
    }
    return table;
}

InventorySlotsSaleInfo::InventorySlotsSaleInfo()
    : offersSlotsData_(InventorySlotsSaleData::create()), saleOffer_(offersSlotsData_) {}

std::string InventorySlotsSaleInfo::saleTitle() const {
    return Translation::_("Inventory Deal");
}

std::optional<PaymentProductId> InventorySlotsSaleInfo::paymentProductId() const {
    // Before the first run there are no stored parameters, so an empty object is used to pick the
    // offer.
    return productOf(
        saleOffer_.getOfferBySaleParameters(lastParameters(SALE_ID).value_or(JSONObject())));
}

int64_t InventorySlotsSaleInfo::duration() const {
    return hours(48);
}

bool InventorySlotsSaleInfo::canStart() {
    if (!BackendTime::isTimeValid()) {
        return false;
    }
    const Ref<IMergeTableController> board =
        MergeTablesManager::Instance().getMainTableController();
    const std::optional<PaymentProductId> product = paymentProductId();
    // The benefit tells how many slots the product adds, which the capacity test needs; a product
    // without one cannot start the sale.
    const std::optional<TransactionBenefit> benefit =
        product ? PricelistManager::Instance().getPurchaseBenefit(*product) : std::nullopt;
    if (!board || !benefit) {
        return false;
    }
    const MergeInventoryController& inventory = board->inventoryController();
    const int slots =
        benefit->balances.getBalance(MergeInventoryController::BALANCE_ID_INVENTORY_SLOT);
    // The whole pack must fit. With 20 slots of at most 24, a pack of 4 passes and a pack of 5 is
    // refused, as 24 is less than 25.
    if (inventory.maxCapacity() < inventory.currentCapacity().value() + slots) {
        return false;
    }
    // The level opens only the first run. Once the sale has a history, it comes back when the
    // board is full, which is when more room is wanted.
    if (SaleManager::getSaleHistoryInfo(SALE_ID)) {
        return board->isTableFull().value();
    }
    return LevelManager::currentLevel() >= LEVEL_TO_TRIGGER_SALE_START;
}

void InventorySlotsSaleInfo::onFinish() {
    RecordedEndSaleInfo::onFinish();
    // The end is recorded first; then the inventory is asked to turn its slot balance into slots,
    // if there is a board.
    if (const Ref<IMergeTableController> board =
            MergeTablesManager::Instance().getMainTableController()) {
        board->inventoryController().tryToApplyInventorySlotsBalance();
    }
}

JSONObject InventorySlotsSaleInfo::getSaleParameters() {
    // Passes the optional on as it is, so that a first run can be told from one that stored
    // nothing.
    return saleOffer_.getSaleParameters(lastParameters(SALE_ID));
}

// The milestone sale.

const EpisodeTaskId MilestoneSaleInfo::REVEAL_TASK_EP2{"episode-2", 45};
const EpisodeTaskId MilestoneSaleInfo::SHOES_TASK_EP3{"episode-3", 12};
const EpisodeTaskId MilestoneSaleInfo::REVEAL_TASK_EP3{"episode-3", 49};
const EpisodeTaskId MilestoneSaleInfo::REVEAL_TASK_EP4{"episode-4", 54};
const EpisodeTaskId MilestoneSaleInfo::REVEAL_TASK_EP5{"episode-5", 63};
const EpisodeTaskId MilestoneSaleInfo::REVEAL_TASK_EP6{"episode-6", 67};

PayerOffers MilestoneSaleData::create() {
    const PaymentProductId offers[] = {OFFER_1, OFFER_2, OFFER_3, OFFER_4, OFFER_5, OFFER_6};
    PayerOffers table({std::begin(offers), std::end(offers)});
    const int bounds[] = {0, 5, 10, 20, 50, 100};
    // Each group holds two neighbouring offers, so six offers make five groups: OFFER_1 and
    // OFFER_2 for payments from 0 to 5, and at the end OFFER_5 and OFFER_6 from 50 up.
    for (int i = 0; i + 1 < std::ssize(offers); ++i) {
        const bool last = i + 2 == std::ssize(offers);
        table.addGroup(payerGroup(table, {offers[i], offers[i + 1]}, bounds[i],
                                  last ? std::nullopt : std::optional(bounds[i + 1])));
    }
    return table;
}

// Writes the story's present count of done tasks and not the field, so the interval before the
// next run is measured from the moment of saving.
JSONObject MilestoneSaleInfo::SaleData::toJSON() const {
    JSONArray achieved;
    for (const EpisodeTaskId& task : achievedTasks) {
        achieved.Add(task.toJSON());
    }
    return {{"achievedTasks", achieved},
            {"offerIndex", offerIndex},
            {"spriteIndex", spriteIndex},
            {"lastDoneTasks", doneMapTasks()},
            {"totalCheck", totalCheck}};
}

void MilestoneSaleInfo::SaleData::fromJSON(const JSONObject& json) {
    achievedTasks = EpisodeTaskIdExtensions::readEpisodeIdArray(json, "achievedTasks");
    json.read("offerIndex", offerIndex)
        .read("spriteIndex", spriteIndex)
        .read("lastDoneTasks", lastDoneTasks)
        .read("totalCheck", totalCheck);
}

MilestoneSaleInfo::MilestoneSaleInfo() : offers_(MilestoneSaleData::create()) {
    // In story order, which init and nextTaskId rely on. The list must be filled before init,
    // which cuts off the part already passed.
    requiredTasks_ = {REVEAL_TASK_EP2, SHOES_TASK_EP3,  REVEAL_TASK_EP3,
                      REVEAL_TASK_EP4, REVEAL_TASK_EP5, REVEAL_TASK_EP6};
    init();
}

std::string MilestoneSaleInfo::saleTitle() const {
    return Translation::_("Milestone Sale");
}

std::optional<PaymentProductId> MilestoneSaleInfo::paymentProductId() const {
    return productOf(getOffer());
}

int64_t MilestoneSaleInfo::duration() const {
    return hours(24);
}

// Rebuilds the working state from the sale's history. It runs at construction and again after each
// finished run, and can be repeated because it only shortens the list of tasks.
void MilestoneSaleInfo::init(SubjectContextRef) {
    const std::optional<JSONObject> parameters = lastParameters(SALE_ID);
    const std::optional<JSONObject> saved =
        parameters ? parameters->getObject(SALE_DATA_KEY) : std::nullopt;
    // With nothing saved, payments and done tasks are taken as they stand now, and the whole list
    // of milestones remains.
    if (!saved) {
        saleData_ = {.totalCheck = PayerStatistics::getTotalCheck()};
        saleData_.lastDoneTasks = doneMapTasks();
        return;
    }
    saleData_ = {};
    saleData_.fromJSON(*saved);
    // Finds the last achieved milestone and drops everything up to it, including earlier ones that
    // were skipped. If only SHOES_TASK_EP3, at index 1, was achieved, the first two go and
    // REVEAL_TASK_EP3 is next. With none achieved, -1 + 1 erases nothing.
    int passed = -1;
    for (int i = 0; i < std::ssize(requiredTasks_); ++i) {
        if (Lists::contains(saleData_.achievedTasks, requiredTasks_[i])) {
            passed = i;
        }
    }
    requiredTasks_.erase(requiredTasks_.begin(), requiredTasks_.begin() + passed + 1);
    std::erase_if(requiredTasks_, [this](const EpisodeTaskId& task) {
        return Lists::contains(saleData_.achievedTasks, task);
    });
}

std::optional<EpisodeTaskId> MilestoneSaleInfo::nextTaskId() const {
    // Nullopt once all milestones are behind the player, which moves canStart over to counting
    // tasks.
    return requiredTasks_.empty() ? std::nullopt : std::optional(requiredTasks_.front());
}

const DailyOffer* MilestoneSaleInfo::getOffer() const {
    // Uses the payment sum stored in the state and not the live one, so a payment during a run
    // does not change the offer on show.
    const PayerGroup* group = offers_.getPayerGroupByPaymentsSum(saleData_.totalCheck);
    return group ? group->getOfferByDay(saleData_.offerIndex) : nullptr;
}

std::string MilestoneSaleInfo::getSpriteId(MilestoneSpriteType spriteType) const {
    // With a spriteIndex of 2, the id is the type's name in lower case followed by -2.
    return fmt::format("{}-{}", Strings::toLower(enumName(spriteType)), saleData_.spriteIndex);
}

bool MilestoneSaleInfo::canStart() {
    if (!GameFeatures::RemoteSwitch{"disableMilestoneOffers"}() || !getOffer()) {
        return false;
    }
    // While a milestone remains, it alone can start the sale. During its run it is already among
    // the achieved tasks but still at the front of the list, so the first test refuses a second
    // start.
    if (const std::optional<EpisodeTaskId> next = nextTaskId()) {
        return !Lists::contains(saleData_.achievedTasks, *next) && mainLine() &&
               mainLine()->isMapTaskDone(*next);
    }
    // After the last milestone, the sale returns each time enough further map tasks are done: 120
    // done against a stored 100 counts as 20.
    return doneMapTasks() - saleData_.lastDoneTasks >= TASKS_INTERVAL;
}

void MilestoneSaleInfo::onStart() {
    // Without a history entry, the offer, the sprite and the payment sum stay as init set them;
    // with one, they advance here, before the state is saved.
    if (SaleManager::getSaleHistoryInfo(SALE_ID)) {
        saleData_.totalCheck = PayerStatistics::getTotalCheck();
        const PayerGroup* group = offers_.getPayerGroupByPaymentsSum(saleData_.totalCheck);
        const int offersCount = group ? group->offersCount() : 0;
        // Steps through the group and wraps: two offers alternate 0, 1, 0. A payer who has moved
        // to a group with fewer offers, or to none, also lands on 0.
        saleData_.offerIndex =
            saleData_.offerIndex + 1 < offersCount ? saleData_.offerIndex + 1 : 0;
        saleData_.spriteIndex =
            saleData_.spriteIndex + 1 < MAX_SPRITES ? saleData_.spriteIndex + 1 : 0;
    }
    if (const std::optional<EpisodeTaskId> next = nextTaskId()) {
        // Marked as achieved at the start, so an ignored run uses up its milestone just as a
        // bought one does.
        saleData_.achievedTasks.push_back(*next);
    }
}

void MilestoneSaleInfo::onFinish() {
    RecordedEndSaleInfo::onFinish();
    // Reloads the state from the history, which also removes the milestone just used from the
    // front of the list.
    init();
}

JSONObject MilestoneSaleInfo::getSaleParameters() {
    // Nested under the same key that init looks up; changing it would make saved progress look
    // like a first run.
    return {{SALE_DATA_KEY, saleData_.toJSON()}};
}
