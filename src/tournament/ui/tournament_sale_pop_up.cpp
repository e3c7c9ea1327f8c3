/*
 * Opens the tournament sale's scene as a direct purchase, handing both callbacks on, and takes its
 * event info from the tournament manager, as the tournament's tasks do.
 */
#include "tournament/ui/tournament_sale_pop_up.h"

#include "tournament/weekend_tournament_manager.h"

REGISTER_COMPONENT(TournamentSalePopUp);

void TournamentSalePopUp::showPopUp(const Sale& sale, CallbackVoid onClose,
                                    CallbackSuccess onPurchaseEnd) {
    showDirectPurchase<TournamentSalePopUp>(SCENE_NAME, sale, std::move(onClose),
                                            std::move(onPurchaseEnd));
}

CurrentEvent TournamentSalePopUp::eventInfo() const {
    return WeekendTournamentManager::eventInfo();
}
