#pragma once

#include "core/callbacks/callbacks.h"

class Object;
class SceneObject;

/// VIP's section of the store, which VIP fills. VIP answers it, wired by the roof, so that the
/// store includes nothing of VIP's rules or widgets.
class IStoreVip {
public:
    virtual ~IStoreVip() = default;

    /// While VIP may be bought: switched on, and not running yet.
    virtual bool isOffered() const = 0;
    /// Fills the section (`StoreVipSection`), which hides itself once VIP runs and then calls
    /// `onHide`, which belongs to `owner`.
    virtual void initSection(SceneObject& section, const Object& owner,
                             CallbackVoid onHide) const = 0;
};
