#pragma once

#include "app/scenes/in_game_event_info.h"
#include "board/offers/merge_store_offer.h"
#include "core/callbacks/callbacks.h"

#include <vector>

/// The store's Halloween bags: the smallest for a video once a device day, the next two for
/// crystals as often as the player likes.
class HalloweenStoreOffer {
public:
    /// Built anew on every read.
    std::vector<MergeOfferItem> offerItems() const;
    /// True when it was bought at once; false when it waits for a video or was refused.
    /// `onOfferEnds` runs once the item is on its way to the board.
    bool buyOfferItem(RefererCategory category, const CurrentEvent& currentEvent,
                      MergeOfferItem offerItem, CallbackVoid onOfferEnds) const;
    /// One of the item at the front of its board's pending items.
    static void fulfillSoldItem(const MergeOfferItem& offerItem);
};
