#pragma once

#include "platform/base/object.h"

struct MergeCell;
struct MergeGameState;
struct MergeItem;

/// What an open board tells its tutorials.
class IBoardTutorials : public Object {
public:
    /// From now on lessons may start.
    virtual void allowTutorials() = 0;
    /// Lessons are held back while the tasks pop-up is open.
    virtual void setTaskPopUpOpened(bool isOpened) = 0;

    virtual void onCellSelected() = 0;
    virtual void onItemProduced(const MergeCell& cell) = 0;
    virtual void onItemMerged(const MergeItem& result) = 0;
    virtual void onItemCollected(const MergeCell& cell) = 0;
    virtual void onItemMovedBetweenFloors() = 0;
    virtual void onPendingContentCollected(const MergeItem& item) = 0;
    /// The moment to start a lesson. If none starts, the scene's routes may be let in through the
    /// runner's `signalDisplayInGameRoutes`.
    virtual void onMoveEnd(MergeGameState& gameState) = 0;
};
