#pragma once

#include "board/offers/merge_store_offer.h"
#include "core/callbacks/callbacks.h"
#include "framework/time/backend_time.h"

#include <vector>

/// The Halloween bags that the store sells beside its own offers while the event runs. The
/// Halloween event answers it, wired by the roof.
class IStoreHalloweenOffer {
public:
    virtual ~IStoreHalloweenOffer() = default;

    /// False unless the event runs and has stages left to give.
    virtual bool isOffered() const = 0;
    /// Built anew on every read.
    virtual std::vector<MergeOfferItem> offerItems() const = 0;
    virtual BackendTime offerEnd() const = 0;
    /// `onBought` runs once the bag is on its way to the board.
    virtual void buy(const MergeOfferItem& bag, CallbackVoid onBought) const = 0;
};
