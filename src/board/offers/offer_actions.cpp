#include "board/offers/offer_actions.h"

#include <algorithm>

#include "backend/player/merge_player.h"

namespace {

template <class Record>
void upsert(std::vector<Record>& records, const Record& record, std::string Record::* id) {
    const auto old = std::ranges::find(records, record.*id, id);
    if (old == records.end()) {
        records.push_back(record);
    } else {
        *old = record;
    }
}

} // namespace

void StoreOfferSaveAction::updatePlayer(MergePlayer& player) {
    upsert(player.storeOffers, storeOffer_, &MergeStoreOffer::offerId);
}

bool StoreOfferSaveAction::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const StoreOfferSaveAction*>(&old);
    return save && save->storeOffer_.offerId == storeOffer_.offerId;
}

void FlashSaleSaveAction::updatePlayer(MergePlayer& player) {
    upsert(player.flashSalesInfo, flashSaleInfo_, &PlayerFlashSaleInfo::id);
}

bool FlashSaleSaveAction::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const FlashSaleSaveAction*>(&old);
    return save && save->flashSaleInfo_.id == flashSaleInfo_.id;
}

void BoardTaskItemOffersSaveAction::updatePlayer(MergePlayer& player) {
    *player.boardTaskItemOffersState = state_;
}
