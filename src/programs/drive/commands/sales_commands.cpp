// The running sales and what each sale has been through.

#include "backend/player/api.h"
#include "backend/player/player.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "sales/sale_manager.h"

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

const StateKey SALES{"sales", sales};

} // namespace
