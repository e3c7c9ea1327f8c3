#pragma once

#include "sales/ui/sale_route_base.h"

/// Shows the energy sale, and buys it for the pop-up.
class EnergySaleRoute final : public SaleRouteBase {
protected:
    PurchaseReferer saleReferer() const override { return {RefererCategory::EnergySale}; }
    void openPopUp() override;
};

/// Shows the recharge offer; a purchase recharges the board at once when it is open.
class RechargePopUpRoute final : public SaleRouteBase {
protected:
    PurchaseReferer saleReferer() const override { return {RefererCategory::RechargeOffer}; }
    void openPopUp() override;
    void onPurchaseEnd(bool success) override;
};
