#pragma once

#include "app/prizes/prize_destination.h"
#include "app/prizes/transaction_item.h"
#include "app/widgets/candy_label.h"
#include "platform/base/geometry.h"

/// Collected candies on their way to the board's candy counter. They pay nothing by themselves:
/// the event has counted them already.
class CandyTransactionItem final : public ITransactionItem {
public:
    explicit CandyTransactionItem(std::int64_t candies);

    std::int64_t amount() const override { return candies_; }
    bool supportAmount() const override { return false; }
    std::string itemName() const override { return itemName_; }
    IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const override {
        return prizeScene.inventoryPrizeDestination();
    }
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    std::int64_t candies_;
    std::string itemName_;
};

/// The board's candy counter, which slides in while candies fly to it. A tap opens the event.
class HalloweenAutoUpdatePrizeDestination : public AutoUpdatePrizeDestination {
private:
    void onFirstFrame() override;
    int getCurrentCount() const override;
    void updateDisplay(int newCount) override;

    Child<CandyLabel> candiesLabel_{this, "candiesLabel"};
};

namespace HalloweenCandyFlight {

/// From the board to its candy counter, which shows for the flight; to the inventory button on a
/// scene without one.
void fly(int candies, Vec2 origin);

} // namespace HalloweenCandyFlight
