/*
 * Lets a merge item take part in the common display of rewards and prices, with its name, its
 * sprite and the place it flies to. It refers to the catalog's item instead of copying it, so that
 * item has to outlive this object.
 */
#include "board/tables/merge_item_transaction_item.h"

#include <stdexcept>

#include "app/prizes/prize_flying_piece.h"
#include "board/board_screens.h"
#include "catalog/merge_item.h"
#include "framework/patterns/provided.h"

namespace {

const MergeItem& requireItem(const MergeItemQuantity& quantity) {
    const MergeItem* item = quantity.item();
    // Checked here because the constructor needs a reference before its body could test anything.
    if (!item) {
        throw std::runtime_error("Unknown item " + quantity.mergeItemSerializationId);
    }
    return *item;
}

} // namespace

MergeItemTransactionItem::MergeItemTransactionItem(const MergeItemQuantity& quantity)
    : MergeItemTransactionItem(requireItem(quantity), quantity.amount) {}

std::string MergeItemTransactionItem::itemName() const {
    return item_.displayName;
}

IPrizeDestination*
MergeItemTransactionItem::getDestination(IScenePrizeDestinations& prizeScene) const {
    return prizeScene.itemsPrizeDestination();
}

Ref<IPrizeFlyingPiece> MergeItemTransactionItem::getFlyingPiece(SceneObject& parent) const {
    return PrizeFlyingPiece::create(parent, Provided<IBoardScreens>::get().getSpriteForItem(item_));
}
