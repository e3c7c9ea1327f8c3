#pragma once

#include "sales/ui/sale_route_base.h"

class GameScene;
class MergeGameRunner;

/// Shows a starter pack, and asks "Last Chance" before an expired one goes.
class StarterPackRoute final : public LastChanceSaleRouteBase {
public:
    /// Offers the first pack after each move and level-up on the board.
    static void registerOnLevelScene(GameScene& scene, MergeGameRunner& runner);

protected:
    PurchaseReferer saleReferer() const override { return {RefererCategory::StarterPack}; }
    void openPopUp() override;
};
