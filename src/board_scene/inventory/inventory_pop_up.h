#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "board/model/merge_cell_content.h"
#include "platform/ui/widgets.h"
#include "sales/ui/inventory_slots_offer_panel.h"

class ITaskController;
class MergeGameRunner;
class MergeInventoryController;

NAMED_ENUM(InventoryCellType, Full, Empty);

/// One slot of the inventory.
class InventoryCell : public Component {
public:
    /// With a task controller, it marks an item that a task needs.
    void displayContent(const ITaskController* taskController, Ref<MergeCellContent> content);
    void makeEmpty();

    /// Empty for an empty slot.
    const Ref<MergeCellContent>& cellContent() const { return cellContent_; }
    SpriteWidget& cellSprite() const { return *cellSprite_; }
    GGButton& slotButton() const { return *slotButton_; }

private:
    Child<SpriteWidget> cellSprite_{this, "item"};
    Child<SceneObject> taskRequirementIcon_{this, "needed"};
    Child<StateLayout> layout_{this};
    Child<GGButton> slotButton_{this};
    Ref<MergeCellContent> cellContent_;
};

/// The items that the player keeps off a board, sorted. A tap puts one back.
class InventoryPopUp : public PopUp {
public:
    void init(Ref<MergeGameRunner> runner);
    const std::vector<Ref<InventoryCell>>& cells() const { return cells_; }

    /// The player wants one more slot.
    SignalVoid signalOnBuyoutClick;
    /// The player wants the slots of the running offer.
    SignalVoid signalOnSlotsOfferClick;

private:
    void configure(const Attributes& attributes) override;
    void onPopUpFullyVisible() override;

    MergeInventoryController& inventoryController() const;
    void setCapacity(int newCapacity);
    void createNewCell();
    void fitFrameToCells();
    void displayNewItems(const MergeContents& items);
    void onSlotClick(const InventoryCell& cell);

    Child<Widget> frame_{this, "frame"};
    Child<StateLayout> layout_{this, "content"};
    Child<ScrollView> scrollView_{this};
    Child<Grid> cellGrid_{this};
    Child<Label> usedSlots_{this, "usedSlots"};
    Child<CandyButton> buyNewSlotButton_{this, "buySlot"};
    Child<InventorySlotsOfferPanel> slotsOffer_{this};

    Weak<MergeGameRunner> runner_;
    std::vector<Ref<InventoryCell>> cells_;
    /// More rows than fit into this height scroll.
    float maxContentHeight_ = 0;
};
