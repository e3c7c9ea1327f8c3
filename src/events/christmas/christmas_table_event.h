#pragma once

#include "board/tables/table_event.h"

/// The Christmas sled on the main board: it stands there from the initial gift until the final
/// reward, and goes once the event is over.
class ChristmasTableEvent final : public ITableEvent {
public:
    ChristmasTableEvent();

    void init(MergeGameRunner&) override {}
    bool canSpawnEventItems() const override;
    bool isEventItemsExpired() const override;
    const MergeItems& eventGenerators() const override { return eventGenerators_; }

private:
    MergeItems eventGenerators_;
};
