#include "sales/sale_actions.h"

#include "backend/player/player.h"

void UpdateSaleHistoryAction::updatePlayer(Player& player) {
    // A copy of its own, so that the history the game goes on to change is never the action's.
    SaleHistory history;
    history.fromJSON(saleHistory_.toJSON());
    *player.ongoingEvents.salesHistory = std::move(history);
}

void SaveActiveSalesAction::updatePlayer(Player& player) {
    *player.ongoingEvents.activeSales = activeSales_;
}
