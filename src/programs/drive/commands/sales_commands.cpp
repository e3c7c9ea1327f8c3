// The running sales and what each sale has been through.

#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/player.h"
#include "economy/energy/energy_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "sales/sale_actions.h"
#include "sales/sale_manager.h"
#include "sales/vip/vip_manager.h"

namespace {

/// The running ids in their order, and each sale's history by its id.
JSONObject sales() {
    JSONArray active;
    for (const Sale& sale : SaleManager::Instance().activeSales().value()) {
        active.Add(sale.info->saleId());
    }
    JSONObject history;
    if (const Ref<Player> player = Api::Instance().currentPlayer()) {
        for (const SaleHistoryInfo& entry : player->ongoingEvents.salesHistory->saleHistoryInfo) {
            history.set(entry.saleId, JSONObject{{"bought", entry.hasSaleBought},
                                                 {"parameters", entry.customParameters}});
        }
    }
    return {{"active", active}, {"history", history}};
}

/// The sale has run before and was bought, so that it does not start again.
void givenSaleBought(Driver& driver, const Phrase& phrase) {
    SaleHistory history = *Api::Instance().currentPlayer()->ongoingEvents.salesHistory;
    history.saleHistoryInfo.push_back({.saleId = phrase.text(0),
                                       .hasSaleBought = true,
                                       .timeSaleFinished = BackendTime::BackendNow()});
    ApiPendingActions::Instance().addAction(makeRef<UpdateSaleHistoryAction>(std::move(history)));
    driver.runFrames();
}

const Command GIVEN_SALE_BOUGHT{"given sale ID bought", givenSaleBought};
const StateKey SALES{"sales", sales};
/// Whether VIP runs, and what it changes.
const StateKey VIP{"vip", [] {
                       return JSONObject{
                           {"active", VipManager::Instance().isVipActive().value()},
                           {"maxEnergy", EnergyManager::Instance().maxEnergy().value()},
                           {"adsDisabled", MonetizationManager::Instance().isAdsDisabled()}};
                   }};

} // namespace
