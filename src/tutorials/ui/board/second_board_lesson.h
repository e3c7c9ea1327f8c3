/*
 * The steps are private and share the two stairs, which onStart fills before the first window is
 * shown.
 */
#pragma once

#include "board/model/table_areas.h"
#include "platform/base/weak.h"
#include "tutorials/ui/board/merge_level_tutorial.h"

/// Going up the stairs and down again, and sending an item through them.
class MergeTutorial_SecondBoard final : public MergeLevelTutorial {
public:
    using MergeLevelTutorial::MergeLevelTutorial;

private:
    // The info is a copy, while the button belongs to the board's renderer and is held only
    // weakly.
    struct TutorialBoardStairs {
        TableStairsInfo info;
        Weak<GGButton> widget;
    };

    // Empty if the floor has no stairs in that direction, or if nothing draws them.
    std::optional<TutorialBoardStairs> getStairs(int floorId, FloorDirection direction) const;
    Vec2 centerOf(const TableStairsInfo& stairs) const;

    void onStart() override;
    void askToClimb(const TutorialBoardStairs& stairs, std::string_view text, Design design,
                    void (MergeTutorial_SecondBoard::*nextStep)());
    void showUpperFloor();
    void askToGoDown();
    void askToSendItem();

    std::optional<TutorialBoardStairs> upStairs_;
    std::optional<TutorialBoardStairs> downStairs_;
};
