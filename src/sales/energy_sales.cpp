/*
 * Decides when two offers for players without energy may start, and gives their titles, products
 * and lengths. Both begin with the same energy test. The flash sale then looks at the history of
 * the starter pack and takes its title from a saved stage, while the recharge offer looks at its
 * own last purchase and at the generators on the main board.
 */
#include "sales/energy_sales.h"

#include "analytics/session_manager.h"
#include "app/events/event_window.h"
#include "board/model/merge_cell_content.h"
#include "board/model/merge_table.h"
#include "board/tables/merge_tables_manager.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/energy/energy_manager.h"
#include "economy/payments/product_id.h"
#include "framework/remote_config/remote_config.h"
#include "sales/sale_manager.h"

#include <algorithm>

namespace {

using TimeUtilsMS::hours;

// A single point is enough to hold both offers back.
bool hasEnergy() {
    return EnergyManager::Instance().energyAmount().value() >= 1;
}

} // namespace

std::vector<IncrementalSaleStage::StageInfo>
FlashEnergySaleIncrementalData::getSaleStageInfos() const {
    using LazyTranslation::_;
    // The position in this list is the stage. Titles are only marked for translation here;
    // saleTitle translates the one in use.
    return {{_("Flash Energy Sale"), ProductId::FlashEnergySaleOffer1},
            {_("Super Energy Sale"), ProductId::FlashEnergySaleOffer2},
            {_("Marvelous Energy Sale"), ProductId::FlashEnergySaleOffer3},
            {_("Glorious Energy Sale"), ProductId::FlashEnergySaleOffer4}};
}

FlashEnergySaleInfo::FlashEnergySaleInfo() {
    // Takes up the stage saved under this sale's id, so progress through the packs outlives the
    // object.
    saleStage = readSavedStage(SALE_ID);
}

std::string FlashEnergySaleInfo::saleTitle() const {
    return Translation::_(saleStage.title().value_or(LazyTranslation::_("Energy Sale")));
}

int64_t FlashEnergySaleInfo::duration() const {
    return hours(1);
}

std::optional<SaleLimit> FlashEnergySaleInfo::saleLimits() const {
    return SaleManager::energySaleLimit();
}

// The stage passed in is not looked at: the same conditions hold for all four packs.
bool FlashEnergySaleInfo::canStart(FlashEnergySaleIncrementalData) {
    if (hasEnergy()) {
        return false;
    }
    // A player with no history of the starter pack does not get this sale; that pack must have run
    // and its end must have passed.
    const SaleHistoryInfo* starterPack = SaleManager::getSaleHistoryInfo("NewStarterPack");
    return starterPack &&
           EventWindow::until(starterPack->timeSaleFinished).hasEnded(BackendTime::BackendNow());
}

// Read once, as the fields are const: a later change of the remote configuration does not reach
// this object.
RechargeOfferInfo::RechargeOfferInfo()
    : minSessionToOpen(RemoteConfig::getInt(RC_KEY, "minSessionToOpen", 1)),
      cooldownTime(RemoteConfig::getInt(RC_KEY, "cooldownTime", 24)),
      minUnchargedGenerators(RemoteConfig::getInt(RC_KEY, "minUnchargedGenerators", 3)) {}

std::string RechargeOfferInfo::saleTitle() const {
    return Translation::_("Fabulous Recharge");
}

std::optional<PaymentProductId> RechargeOfferInfo::paymentProductId() const {
    return ProductId::RechargeOffer;
}

int64_t RechargeOfferInfo::duration() const {
    return TimeUtilsMS::minutes(5);
}

bool RechargeOfferInfo::canStart() {
    if (SessionManager::getLaunchOnTheDevice() < minSessionToOpen || hasEnergy()) {
        return false;
    }
    if (const SaleHistoryInfo* last = SaleManager::getSaleHistoryInfo(SALE_ID)) {
        // The cooldown follows only a purchase. With 24 hours, a run bought and finished at 10:00
        // holds the offer back until 10:00 the next day; an ignored run does not hold it back
        // here.
        if (last->hasSaleBought &&
            !EventWindow::mayReturn(last->timeSaleFinished, hours(cooldownTime),
                                    BackendTime::BackendNow())) {
            return false;
        }
    }
    const Ref<IMergeTableController> board =
        MergeTablesManager::Instance().getMainTableController();
    if (!board) {
        return false;
    }
    const std::vector<MergeCell> generators = board->getGeneratorCellsFromBoard();
    // Cells without content are passed over before their tag is read. With a minimum of 3, two
    // waiting generators are too few and three are enough.
    const auto waiting = std::ranges::count_if(generators, [](const MergeCell& cell) {
        return cell.content && cell.content->tag == MergeCellContentTag::NeedsMinBatchRespawned;
    });
    return waiting >= minUnchargedGenerators;
}
