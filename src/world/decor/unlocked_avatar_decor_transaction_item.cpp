/*
 * Supplies the target, picture and name for prizes that fly to the player when a decor is granted.
 * Both item types share one rule for the target, the avatar first and the items destination
 * second, and wrap their sprite in a flying piece.
 */
#include "world/decor/unlocked_avatar_decor_transaction_item.h"

#include "app/prizes/prize_flying_piece.h"
#include "core/text/translation.h"

namespace {

IPrizeDestination* avatarOrItems(IScenePrizeDestinations& prizeScene) {
    if (IPrizeDestination* avatar = prizeScene.playerAvatarPrizeDestination()) {
        return avatar;
    }
    // A null from here reaches the caller unchanged.
    return prizeScene.itemsPrizeDestination();
}

} // namespace

std::string UnlockedAvatarDecorTransactionItem::itemName() const {
    return LazyTranslation::_("Avatar Item Unlocked");
}

IPrizeDestination*
UnlockedAvatarDecorTransactionItem::getDestination(IScenePrizeDestinations& prizeScene) const {
    return avatarOrItems(prizeScene);
}

Ref<IPrizeFlyingPiece>
UnlockedAvatarDecorTransactionItem::getFlyingPiece(SceneObject& parent) const {
    return PrizeFlyingPiece::create(parent, sprite_);
}

IPrizeDestination*
TaskDecorTransactionItem::getDestination(IScenePrizeDestinations& prizeScene) const {
    return avatarOrItems(prizeScene);
}

Ref<IPrizeFlyingPiece> TaskDecorTransactionItem::getFlyingPiece(SceneObject& parent) const {
    // An empty Ref tells the caller that nothing flies, and no piece is created.
    if (!sprite_) {
        return {};
    }
    return PrizeFlyingPiece::create(parent, sprite_);
}
