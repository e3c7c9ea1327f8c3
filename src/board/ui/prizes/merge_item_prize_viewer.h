#pragma once

#include "board/ui/merge_item_info_button.h"
#include "board/ui/merge_item_viewers.h"
#include "platform/ui/widgets.h"

/// A reward item in a list: its picture and, where the layout has them, its name, its amount and an
/// info button. `<itemPrizeViewer>` in layouts.
class MergeItemPrizeViewer : public Component,
                             public IMergeItemQuantityViewer,
                             public IMergeItemViewer {
public:
    /// Flies each item from the viewer of the same index, all at once.
    static Task<void> showItemsFlyAnimation(const std::vector<MergeItemPrizeViewer*>& prizeViewers,
                                            const std::vector<MergeItemQuantity>& prizeItems);

    void init(const MergeItem& item) override;
    void init(IMergeTableController&, const MergeItemQuantity& itemQuantity) override;
    void initInteractive(const SubjectContextRef&, IMergeTableController& tableController,
                         const MergeItemQuantity& itemQuantity) override {
        init(tableController, itemQuantity);
    }
    void setVisible(bool value) override { sceneObject().setActive(value); }

private:
    Child<SpriteWidget> itemIcon_{this, "itemIcon"};
    OptionalChild<Label> itemName_{this, "itemName"};
    OptionalChild<Label> itemCount_{this, "itemCount"};
    OptionalChild<MergeItemInfoButton> infoButton_{this};
};
