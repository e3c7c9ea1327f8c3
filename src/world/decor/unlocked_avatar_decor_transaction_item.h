#pragma once

#include "app/prizes/transaction_item.h"

class Sprite;

/// An avatar decor that a level opens or a reward grants, which flies to the player's avatar.
class UnlockedAvatarDecorTransactionItem final : public ITransactionItem {
public:
    explicit UnlockedAvatarDecorTransactionItem(Ref<Sprite> itemSprite)
        : sprite_(std::move(itemSprite)) {}

    std::int64_t amount() const override { return 1; }
    bool supportAmount() const override { return true; }
    std::string itemName() const override;
    IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const override;
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    Ref<Sprite> sprite_;
};

/// A task decor shown under a name of its own, which no translation covers.
class TaskDecorTransactionItem final : public ITransactionItem {
public:
    explicit TaskDecorTransactionItem(Ref<Sprite> sprite) : sprite_(std::move(sprite)) {}

    std::int64_t amount() const override { return 1; }
    bool supportAmount() const override { return true; }
    std::string itemName() const override { return "New decor item"; }
    IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const override;
    /// None without a picture.
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    Ref<Sprite> sprite_;
};
