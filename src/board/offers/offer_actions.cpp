/*
 * Applies the saves to the player's data. Offers and refresh records are matched by the id of
 * their sale, so each sale keeps one of each, while the task item offers are overwritten as a
 * whole.
 */
#include "board/offers/offer_actions.h"

#include "backend/player/merge_player.h"
#include "framework/util/linq_extensions.h"

void StoreOfferSaveAction::updatePlayer(MergePlayer& player) {
    LinqExtensions::AddOrReplaceById(*player.storeOffers, storeOffer_, &MergeStoreOffer::offerId);
}

bool StoreOfferSaveAction::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const StoreOfferSaveAction*>(&old);
    // The cast gives null for another kind of action, which then stays; so does the save of
    // another sale.
    return save && save->storeOffer_.offerId == storeOffer_.offerId;
}

void FlashSaleSaveAction::updatePlayer(MergePlayer& player) {
    LinqExtensions::AddOrReplaceById(*player.flashSalesInfo, flashSaleInfo_,
                                     &PlayerFlashSaleInfo::id);
}

bool FlashSaleSaveAction::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const FlashSaleSaveAction*>(&old);
    return save && save->flashSaleInfo_.id == flashSaleInfo_.id;
}

void BoardTaskItemOffersSaveAction::updatePlayer(MergePlayer& player) {
    *player.boardTaskItemOffersState = state_;
}
