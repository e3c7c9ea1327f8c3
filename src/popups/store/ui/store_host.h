#pragma once

#include "app/scenes/in_game_event_info.h"
#include "platform/base/object.h"

class Widget;
struct MergeItemQuantity;

/// What the sections that sell for crystals or videos need of the store around them.
class IStoreHost {
public:
    virtual ~IStoreHost() = default;

    virtual const CurrentEvent& currentEvent() const = 0;
    /// Says so, and shows the crystal packs.
    virtual void onNotEnoughCrystals() = 0;
    /// Flies what was bought from its picture to where it went.
    virtual void showFlyAnimation(const Widget& from, const MergeItemQuantity& items) = 0;
};
