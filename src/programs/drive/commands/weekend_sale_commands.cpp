// The weekend sale: whether it runs, its look and its last start.

#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "weekend_sale/weekend_sale_event_manager.h"

namespace {

JSONObject weekendSale() {
    if (!WeekendSaleEventManager::hasInstance()) {
        return {};
    }
    const WeekendSaleEventManager& sale = WeekendSaleEventManager::Instance();
    return {{"active", sale.isEventActive()},
            {"style", enumName(sale.getWeekendSaleStyle())},
            {"start", WeekendSaleEventManager::currentWeekendSale().startTime}};
}

const StateKey WEEKEND_SALE{"weekendSale", weekendSale};

} // namespace
