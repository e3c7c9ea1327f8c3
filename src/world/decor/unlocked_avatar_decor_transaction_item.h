#pragma once

#include "app/prizes/transaction_item.h"

class Sprite;

/// A decor of a reward, which flies to the player's avatar.
class UnlockedAvatarDecorTransactionItem final : public ITransactionItem {
public:
    /// The icon may be empty.
    explicit UnlockedAvatarDecorTransactionItem(Ref<Sprite> icon) : icon_(std::move(icon)) {}

    std::int64_t amount() const override { return 1; }
    bool supportAmount() const override { return false; }
    std::string itemName() const override { return {}; }
    IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const override;
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    Ref<Sprite> icon_;
};
