/*
 * Describes the three starter packs and decides when each may start. The packs are linked through
 * the sale history: the canStart of the second and third reads the entry that the pack before it
 * left under its SALE_ID. A pack that never started therefore holds back the one after it, and a
 * changed id would break the chain for players who already have entries.
 */
#include "sales/starter_pack_sales.h"

#include "app/events/event_window.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/product_id.h"
#include "sales/sale_manager.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

namespace {

using TimeUtilsMS::days;
using TimeUtilsMS::hours;

// A sale without an entry has not ended. That lets the second pack start for the first time, and
// keeps the third waiting until the second has run.
bool hasEnded(const SaleHistoryInfo* entry) {
    return entry &&
           EventWindow::until(entry->timeSaleFinished).isPastEnd(BackendTime::BackendNow());
}

} // namespace

const EpisodeTaskId NewStarterPackSaleInfo::HERO_CLOTHES_TASK{"episode-1", 8};

std::string NewStarterPackSaleInfo::saleTitle() const {
    return Translation::_("Starter Pack");
}

std::optional<PaymentProductId> NewStarterPackSaleInfo::paymentProductId() const {
    return PaymentProductId{ProductId::newStarterPackId, "starter_pack_creators"};
}

int64_t NewStarterPackSaleInfo::duration() const {
    return hours(48);
}

bool NewStarterPackSaleInfo::canStart() {
    // Any entry, bought or not, rules out another start, which makes this pack a one-time offer.
    // Level 3 is the first level that passes.
    if (SaleManager::getSaleHistoryInfo(SALE_ID) || LevelManager::currentLevel() < 3) {
        return false;
    }
    // Without a main task line the pack waits; the null check has to come before the task is
    // looked up.
    const Ref<WorldTaskController>& mainLine = TaskManager::Instance().mainTasks();
    return mainLine && mainLine->isMapTaskDone(HERO_CLOTHES_TASK);
}

std::string SuperStarterPackSaleInfo::saleTitle() const {
    return Translation::_("Super Starter Pack");
}

std::optional<PaymentProductId> SuperStarterPackSaleInfo::paymentProductId() const {
    return PaymentProductId{ProductId::SuperStarterPackId, "super_starter_pack_boosters"};
}

int64_t SuperStarterPackSaleInfo::duration() const {
    return hours(24);
}

bool SuperStarterPackSaleInfo::canStart() {
    const SaleHistoryInfo* first = SaleManager::getSaleHistoryInfo(NewStarterPackSaleInfo::SALE_ID);
    if (!first) {
        return false;
    }
    // The first pack's recorded end is its end time until its last chance lets it go, so a player
    // who comes back long after that time meets the larger pack beside the first one's last chance.
    const EventWindow wait{first->timeSaleFinished, INTERVAL_AFTER_SIMPLE_STARTER_PACK};
    // The wait is 12 hours in milliseconds: a first pack recorded as ending at noon opens this one
    // after midnight. The last condition stays true while this pack has no entry or its recorded
    // end is still ahead, and turns false for good once that end has passed.
    return !first->hasSaleBought && wait.isPastEnd(BackendTime::BackendNow()) &&
           !hasEnded(SaleManager::getSaleHistoryInfo(SALE_ID));
}

std::string UltimateValueDealInfo::saleTitle() const {
    return Translation::_("Ultimate Value Deal");
}

std::optional<PaymentProductId> UltimateValueDealInfo::paymentProductId() const {
    return PaymentProductId{ProductId::ultimateValueDealId, "ultimate_value_deal_boosters"};
}

int64_t UltimateValueDealInfo::duration() const {
    return hours(72);
}

// Replaces the zero of the base class. The weekly pause rests on this value alone, since canStart
// does not look at this pack's own entry.
int64_t UltimateValueDealInfo::interval() const {
    return days(7);
}

std::optional<SaleLimit> UltimateValueDealInfo::saleLimits() const {
    return SaleManager::smallSalesLimit();
}

bool UltimateValueDealInfo::canStart() {
    // Leaves before any time is compared when the backend time is not valid.
    if (!BackendTime::isTimeValid()) {
        return false;
    }
    const BackendTime created = Api::Instance().currentPlayer()->created;
    // The second pack must have run out, whether it was bought or not, and the player record must
    // be more than five days old.
    return hasEnded(SaleManager::getSaleHistoryInfo(SuperStarterPackSaleInfo::SALE_ID)) &&
           EventWindow{created, TIME_SINCE_STARTED_PLAYING}.isPastEnd(BackendTime::BackendNow()) &&
           !PayerStatistics::hasMadeRealPayments();
}
