/*
 * Puts the tournament's offer on the shared sale route: the base class starts it, and the pop-up
 * reports closing and the purchase result back through two callbacks.
 */
#include "tournament/ui/tournament_sale_route.h"

#include "tournament/tournament_sale.h"
#include "tournament/ui/tournament_sale_pop_up.h"

void TournamentSaleInfo::startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) {
    SaleRouteBase::startRoute<TournamentSaleRoute>(force, sale, std::move(callback));
}

CurrentEvent TournamentSaleRoute::eventInfo() const {
    return TournamentSaleInfo::tournamentEventInfo;
}

void TournamentSaleRoute::openPopUp() {
    // Both callbacks carry this reference to the route instead of a bare pointer.
    const Ref<TournamentSaleRoute> self(this);
    TournamentSalePopUp::showPopUp(
        sale, [self] { self->onClose(); }, [self](bool success) { self->onPurchaseEnd(success); });
}
