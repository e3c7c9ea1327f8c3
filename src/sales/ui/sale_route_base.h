#pragma once

#include "app/scenes/in_game_event_info.h"
#include "economy/referer.h"
#include "framework/patterns/route_base.h"
#include "platform/base/callback.h"
#include "sales/sale_manager.h"

/// One showing of a sale: it opens the sale's pop-up, runs the purchase, ends the sale when it is
/// bought or has expired, and calls back exactly once. Each kind derives its own.
class SaleRouteBase : public RouteBase<void> {
public:
    template <class Route>
    static void startRoute(bool force, const Sale& sale, CallbackVoid callback) {
        const auto route = makeRef<Route>();
        route->sale = sale;
        route->forceShowPopUp = force;
        route->start([callback] {
            if (callback) {
                callback();
            }
        });
    }

    /// The pop-up was closed without a purchase.
    void onClose();
    /// Buys through the sale manager; the pop-up opens again if that fails.
    void onBuyClick(SalePurchaseInfo salePurchaseInfo);
    void onSaleFinished(bool hasBought);

    Sale sale;
    bool forceShowPopUp = false;

protected:
    void performFirstAction() override;
    virtual PurchaseReferer saleReferer() const = 0;
    virtual CurrentEvent eventInfo() const { return std::nullopt; }
    virtual void openPopUp() = 0;
    virtual bool isTimeToShowPopup() const;
    virtual void onExpire();
    virtual void onSuccessPurchase(const SalePurchaseInfo& salePurchaseInfo);
    /// For pop-ups that buy by themselves and only tell how it went.
    virtual void onPurchaseEnd(bool success);

private:
    Task<void> buy(SalePurchaseInfo salePurchaseInfo);
    /// After a purchase that did not go through.
    void offerAgain();
};

/// Asks "Last Chance" before an expired sale goes.
class LastChanceSaleRouteBase : public SaleRouteBase {
protected:
    bool isTimeToShowPopup() const override;
    void onExpire() override;
};

/// Keeps a sale of several products running until each has been bought.
class MultipleSaleRouteBase : public SaleRouteBase {
protected:
    void onSuccessPurchase(const SalePurchaseInfo& salePurchaseInfo) override;
};

/// Which sale pop-ups have opened by themselves since the player's level last changed.
namespace SalePopUpStates {

bool isSaleShown(const ISaleInfo& saleInfo);
void setSaleShownStatus(const ISaleInfo& saleInfo, bool shownStatus);

} // namespace SalePopUpStates
