#pragma once

#include "board/tables/table_event.h"
#include "platform/base/weak.h"

class MergeCell;

/// The Gems Bank on the main board: the merge that completes each run of merges drops a crystal
/// into the bank. The bank puts no generator on the board and counts its items as ended, so the
/// board takes away any piggy bank and pig that it finds.
class PiggyTableEvent final : public ITableEvent {
public:
    PiggyTableEvent();

    void init(MergeGameRunner& runner) override;
    bool canSpawnEventItems() const override { return false; }
    bool isEventItemsExpired() const override { return true; }
    const MergeItems& eventGenerators() const override { return eventGenerators_; }

    void spawnPiggyCrystal(const MergeCell& cell);

private:
    Weak<MergeGameRunner> gameRunner_;
    MergeItems eventGenerators_;
};
