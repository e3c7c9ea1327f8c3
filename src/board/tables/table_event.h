#pragma once

#include "catalog/merge_item.h"
#include "platform/base/object.h"

#include <vector>

class MergeGameRunner;

/// An event whose generators stand on a board only while it lasts. The board places the missing
/// ones after every move and, once the event is over, takes away the generators and every item of
/// the groups they make, from the cells, the inventory and the pending content.
class ITableEvent : public Object {
public:
    /// Once, when the board's game starts.
    virtual void init(MergeGameRunner& runner) = 0;
    virtual bool canSpawnEventItems() const = 0;
    virtual bool isEventItemsExpired() const = 0;
    /// An item stands here once for every copy that the board should hold.
    virtual const MergeItems& eventGenerators() const = 0;

    /// Every wanted copy was present at the last check; set by the board.
    bool areAllGeneratorsAdded = false;
    /// Nothing of the event was found at the last removal; set by the board.
    bool areAllGeneratorsRemoved = false;
};

using TableEvents = std::vector<Ref<ITableEvent>>;

/// The events of the boards that carry them, made anew with each board's controller.
class ITableEventsSource {
public:
    virtual ~ITableEventsSource() = default;
    virtual TableEvents mainBoardEvents() const = 0;
    virtual TableEvents developerBoardEvents() const = 0;
};
