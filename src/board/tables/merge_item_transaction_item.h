#pragma once

#include "app/prizes/transaction_item.h"
#include "catalog/merge_item_quantity.h"

/// A merge item as a reward or a price shows it.
class MergeItemTransactionItem final : public ITransactionItem {
public:
    MergeItemTransactionItem(const MergeItem& item, int amount) : item_(item), amount_(amount) {}
    /// Throws if the catalog lacks the item.
    explicit MergeItemTransactionItem(const MergeItemQuantity& quantity);

    const MergeItem& item() const { return item_; }

    std::int64_t amount() const override { return amount_; }
    std::string itemName() const override;
    IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const override;
    Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const override;

private:
    const MergeItem& item_;
    int amount_;
};
