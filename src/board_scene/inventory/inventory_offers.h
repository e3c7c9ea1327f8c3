#pragma once

#include "core/callbacks/signal.h"
#include "framework/subjects/subject_context.h"

class Object;
class SceneObject;

/// What the sales bring to the board's inventory: VIP, whose subscription lends slots and whose
/// offer and blocked slots show until it runs, and the sale of more slots. VIP and the sales answer
/// it, wired by the roof, so that the board scene includes nothing of theirs.
class IInventoryOffers {
public:
    virtual ~IInventoryOffers() = default;

    /// VIP is switched on and runs.
    virtual bool isVipRunning() const = 0;
    /// VIP is switched on and does not run yet: its offer and its blocked slots show.
    virtual bool isVipOffered() const = 0;
    /// The slots that VIP lends while it runs.
    virtual int vipInventorySlots() const = 0;
    /// Calls back each time VIP starts, as long as the context lasts.
    virtual void onVipStarted(SubjectContextRef context, CallbackVoid callback) const = 0;
    /// Fills the panel of VIP's offer (`VipInventoryWidget`).
    virtual void initVipOffer(SceneObject& panel) const = 0;
    /// Fills the panel of the running sale of slots (`InventorySlotsOfferPanel`) and passes its
    /// buy button's taps on to `onBuyClick`, which belongs to `owner`; false, with the panel
    /// hidden, while no such sale runs.
    virtual bool initSlotsOffer(SceneObject& panel, const Object& owner,
                                const SignalVoid& onBuyClick) const = 0;
    virtual bool isSlotsSaleRunning() const = 0;
    /// Opens the running sale of slots, if one runs, which calls back once its route has ended.
    virtual void startSlotsSale(CallbackVoid onEnd) const = 0;
    /// What VIP gives, as a blocked slot shows it.
    virtual void openVipInfo() const = 0;
};
