/*
 * Declares one item type per kind of reward, over a shared base that answers from a constant row
 * and a 64-bit amount. Most types add just a constructor, which chooses the row. The three classes
 * at the end also keep a value of their own and override getFlyingPiece to draw it. Code that
 * shows or flies an item can therefore work through ITransactionItem without knowing the concrete
 * type.
 */
#pragma once

#include "app/prizes/transaction_item.h"
#include "economy/avatar/avatar_border.h"
#include "economy/energy/extra_energy.h"

/// A transaction item that differs from its kin only in a row of figures.
class StandardTransactionItem : public ITransactionItem {
public:
    // Left incomplete here, so rows can be added or changed in the .cpp without touching this
    // header.
    struct Kind;

    std::int64_t amount() const override { return amount_; }
    bool supportAmount() const override;
    std::string itemName() const override;
    AmountType amountType() const override;
    IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const override;
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

protected:
    // Keeps a reference to the row, not a copy: pass a row with static lifetime, since a temporary
    // would dangle once the constructor has returned.
    StandardTransactionItem(const Kind& kind, std::int64_t amount) : kind_(kind), amount_(amount) {}

private:
    const Kind& kind_;
    // A count for most kinds, milliseconds for those shown as a duration.
    std::int64_t amount_;
};

struct CoinsTransactionItem : StandardTransactionItem {
    explicit CoinsTransactionItem(int coins);
};

struct CrystalsTransactionItem : StandardTransactionItem {
    explicit CrystalsTransactionItem(int crystals);
};

struct TicketsTransactionItem : StandardTransactionItem {
    explicit TicketsTransactionItem(int tickets);
};

struct EnergyTransactionItem : StandardTransactionItem {
    explicit EnergyTransactionItem(int energy);
};

struct UnlimitedEnergyTransactionItem : StandardTransactionItem {
    // Already in milliseconds, unlike the days that VipPassTransactionItem takes.
    explicit UnlimitedEnergyTransactionItem(std::int64_t milliseconds);
};

struct ExperienceTransactionItem : StandardTransactionItem {
    explicit ExperienceTransactionItem(int experience);
};

struct GeneratorsRechargeTransactionItem : StandardTransactionItem {
    GeneratorsRechargeTransactionItem();
};

struct GoldTicketTransactionItem : StandardTransactionItem {
    GoldTicketTransactionItem();
};

struct InventorySlotTransactionItem : StandardTransactionItem {
    explicit InventorySlotTransactionItem(int slots);
};

struct NoAdsTransactionItem : StandardTransactionItem {
    NoAdsTransactionItem();
};

struct VipPassTransactionItem : StandardTransactionItem {
    // Takes days, but amount() then returns milliseconds.
    explicit VipPassTransactionItem(int days);
};

struct LollipopTransactionItem : StandardTransactionItem {
    explicit LollipopTransactionItem(int lollipops);
};

/// Its amount is how long the extra lasts; its picture tells how large it is.
class ExtraEnergyTransactionItem : public StandardTransactionItem {
public:
    explicit ExtraEnergyTransactionItem(ExtraEnergy extraEnergy);
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    // Kept apart because amount() already carries the duration.
    int energyAmount_;
};

/// A border, shown around the player's own avatar.
class AvatarStrokeTransactionItem : public StandardTransactionItem {
public:
    explicit AvatarStrokeTransactionItem(BorderType border);
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    BorderType border_;
};

/// A custom avatar.
class AvatarTransactionItem : public StandardTransactionItem {
public:
    explicit AvatarTransactionItem(std::string avatarId);
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    std::string avatarId_;
};
