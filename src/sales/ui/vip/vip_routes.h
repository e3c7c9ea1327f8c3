#pragma once

#include "app/routes/route.h"
#include "sales/ui/sale_route_base.h"

class GameScene;
class MergeGameRunner;

NAMED_ENUM(VipPopUpLayout, Sale, Info);

/// Shows the VIP sale, and buys the product chosen in its pop-up.
class VipSaleRoute final : public SaleRouteBase {
public:
    /// What VIP gives, with no buy buttons.
    static void startInfoRoute();
    /// The terms of the subscriptions.
    static void startSubscriptionsInfoRoute();
    /// Offers the sale after each move and each finished task of the board.
    static void registerOnLevelScene(GameScene& scene, MergeGameRunner& runner);

    VipPopUpLayout vipPopUpLayout = VipPopUpLayout::Sale;

protected:
    PurchaseReferer saleReferer() const override { return {RefererCategory::VipSale}; }
    void openPopUp() override;
};

/// Offers the VIP sale as a scene opens, to players without VIP.
namespace VipRoute {

void start(CallbackVoid callback);
/// A step of the map's start routes.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// A step of the board's open routes.
void inGameRoute(GameScene& scene, CallbackVoid callback);

} // namespace VipRoute
