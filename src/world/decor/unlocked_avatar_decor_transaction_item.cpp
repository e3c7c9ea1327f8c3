#include "world/decor/unlocked_avatar_decor_transaction_item.h"

#include "app/prizes/prize_flying_piece.h"

IPrizeDestination*
UnlockedAvatarDecorTransactionItem::getDestination(IScenePrizeDestinations& prizeScene) const {
    return prizeScene.playerAvatarPrizeDestination();
}

Ref<IPrizeFlyingPiece>
UnlockedAvatarDecorTransactionItem::getFlyingPiece(SceneObject& parent) const {
    return PrizeFlyingPiece::create(parent, icon_);
}
