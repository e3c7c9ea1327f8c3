#pragma once

#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "task_catalog/task.h"

/// One prize of a task in a list: an item, or an amount of experience.
class ExtendedMergeItemPrizeViewer : public Component {
public:
    void init(const ExtendedMergeItemPrize& prize);
    /// Flies the prize from here to where it belongs.
    Task<void> launchAnimation() const;

private:
    Child<Label> quantityLabel_{this, "quantityLabel"};
    Child<SpriteWidget> mergeItemIcon_{this, "mergeItemIcon"};
    Child<StateLayout> stateLayout_{this};
    ExtendedMergeItemPrize prize_;
};
