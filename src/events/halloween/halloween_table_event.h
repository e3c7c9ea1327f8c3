#pragma once

#include "board/tables/table_event.h"

/// Halloween on the main board. Its bags arrive as gifts and from the store, never by themselves;
/// once the event is over, or every stage is collected, the board takes them and their candies
/// away.
class HalloweenTableEvent final : public ITableEvent {
public:
    HalloweenTableEvent();

    void init(MergeGameRunner&) override {}
    bool canSpawnEventItems() const override { return false; }
    bool isEventItemsExpired() const override;
    const MergeItems& eventGenerators() const override { return eventGenerators_; }

private:
    MergeItems eventGenerators_;
};
