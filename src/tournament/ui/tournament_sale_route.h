/*
 * Gives the shared sale route the tournament's purchase source, its event info and its pop-up.
 */
#pragma once

#include "sales/ui/sale_route_base.h"

/// Shows the tournament's offer.
class TournamentSaleRoute final : public SaleRouteBase {
protected:
    PurchaseReferer saleReferer() const override { return {RefererCategory::WeekendTournament}; }
    CurrentEvent eventInfo() const override;
    void openPopUp() override;
};
