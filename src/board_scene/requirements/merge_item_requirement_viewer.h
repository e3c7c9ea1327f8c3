#pragma once

#include "app/widgets/backward_timer.h"
#include "board/ui/merge_item_info_button.h"
#include "board/ui/merge_item_viewers.h"
#include "platform/ui/widgets.h"

/// An item that a task asks for, ticked when enough are on the board and marked while it is on
/// offer: `<requirementViewer>` in layouts.
class MergeItemRequirementViewer : public Component, public IMergeItemQuantityViewer {
public:
    void init(IMergeTableController& tableController,
              const MergeItemQuantity& itemQuantity) override;
    void initInteractive(const SubjectContextRef& context, IMergeTableController& tableController,
                         const MergeItemQuantity& itemQuantity) override;
    void setVisible(bool value) override { sceneObject().setActive(value); }

    /// Null until it is filled.
    const MergeItem* mergeItem() const { return tableController_ ? itemQuantity_.item() : nullptr; }
    MergeItemInfoButton& itemInfoButton() const { return *infoButton_; }

    /// While false, it keeps showing its last state.
    bool canRefresh = true;

private:
    void onCreated() override;
    void refresh();
    void onItemOffersChanged();

    Child<SpriteWidget> itemIcon_{this, "itemIcon"};
    OptionalChild<Label> quantityLabel_{this, "quantity"};
    OptionalChild<SceneObject> checkbox_{this, "checkbox"};
    OptionalChild<SceneObject> collectedBackground_{this, "collected"};
    Child<MergeItemInfoButton> infoButton_{this};
    Child<SceneObject> exclamationMark_{this, "offerMark"};
    Child<BackwardTimer> offerTimer_{this};

    Ref<IMergeTableController> tableController_;
    MergeItemQuantity itemQuantity_;
    const MergeItem* shownItem_ = nullptr;
};
