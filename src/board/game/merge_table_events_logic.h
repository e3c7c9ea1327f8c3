#pragma once

#include "board/model/merge_table.h"
#include "board/tables/table_event.h"
#include "platform/base/weak.h"

/// What an event that is over still has on the board.
struct TableEventData {
    std::vector<MergeCell*> tableContent;
    MergeContents inventoryContent;
    MergeContents pendingContent;

    bool isInitialized() const {
        return !tableContent.empty() || !inventoryContent.empty() || !pendingContent.empty();
    }
};

/// Puts the generators of the board's running table events on the board and takes an ended
/// event's items away. It works on the working copy of the game that owns it.
class MergeTableEventsLogic final : public Object {
public:
    explicit MergeTableEventsLogic(MergeGameRunner& runner) : gameRunner_(&runner) {}

    void initTableEvents();
    /// Places each missing generator on the free cell nearest to the corner of the floor shown;
    /// one that finds no room waits for a later move.
    void tryToAddTableEventsGenerators();
    /// One entry for each copy still missing.
    MergeItems tryToGetGeneratorsForAdding(ITableEvent& tableEvent);
    /// True when anything was taken away.
    bool tryToRemoveTableEventsElements();
    TableEventData tryToGetElementsForRemoving(ITableEvent& tableEvent);

private:
    const TableEvents& tableEvents() const;

    Weak<MergeGameRunner> gameRunner_;
};
