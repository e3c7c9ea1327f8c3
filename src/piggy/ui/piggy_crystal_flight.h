#pragma once

#include "app/prizes/transaction_item.h"

/// A crystal that drops into the Gems Bank, flying from the board to the scene's prize corner. It
/// pays nothing by itself: the bank has counted it already.
class PiggyCrystalTransactionItem final : public ITransactionItem {
public:
    explicit PiggyCrystalTransactionItem(int crystals) : crystals_(crystals) {}

    std::int64_t amount() const override { return crystals_; }
    std::string itemName() const override;
    IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const override {
        return prizeScene.itemsPrizeDestination();
    }
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    int crystals_;
};
