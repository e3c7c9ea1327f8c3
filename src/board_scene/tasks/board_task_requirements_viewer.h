#pragma once

#include "board/game/merge_mechanics.h"
#include "board_scene/requirements/merge_item_requirement_viewer.h"

class ITask;

NAMED_ENUM(ItemsLayout, OneItem = 1, TwoItems, ThreeItems);

/// The row of items that one task asks for.
class BoardTaskRequirementsViewer : public Component {
public:
    /// Gives each row the running total of its item, so that the second row of an item is ticked
    /// only when two are on the board.
    static std::vector<MergeItemQuantity>
    normalizeQuantities(std::vector<MergeItemQuantity> quantities);

    void init(const ITask& task, IMergeTableController& tableController,
              const SubjectContextRef& context);
    void setRefresh(bool canRefresh);

    /// Pairs each item with the world position of a viewer that shows it, one item a viewer.
    std::vector<FinishAnimationParameters>
    appendDestinationPositions(const std::vector<MergeItemLocation>& itemLocations) const;

    SignalVoid onInfoClick;

private:
    std::vector<MergeItemRequirementViewer*> itemViewers() const;

    Child<StateLayout> itemsLayout_{this};
};
