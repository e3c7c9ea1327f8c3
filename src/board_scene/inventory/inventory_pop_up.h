#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "board/model/merge_cell_content.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"

class ITaskController;
class MergeGameRunner;
class MergeInventoryController;

NAMED_ENUM(InventoryCellType, Full, Empty);
/// Whether a slot is one that VIP lends, and whether it is locked.
NAMED_ENUM(InventoryCellLayout, Normal, VipDisabled, VipEnabled);

/// One slot of the inventory.
class InventoryCell : public Component {
public:
    /// With a task controller, it marks an item that a task needs.
    void displayContent(const ITaskController* taskController, Ref<MergeCellContent> content);
    void makeEmpty();
    void setVipLayout(InventoryCellLayout layout);

    /// Empty for an empty slot.
    const Ref<MergeCellContent>& cellContent() const { return cellContent_; }
    SpriteWidget& cellSprite() const { return *cellSprite_; }
    GGButton& slotButton() const { return *slotButton_; }

private:
    Child<SpriteWidget> cellSprite_{this, "item"};
    Child<SceneObject> taskRequirementIcon_{this, "needed"};
    Child<StateLayout> layout_{this};
    Child<StateLayout> vipLayout_{this, "vip"};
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
    /// The player tapped a slot that only VIP opens.
    SignalVoid signalOnBlockedVipSlotClick;

private:
    void configure(const Attributes& attributes) override;
    void onPopUpFullyVisible() override;

    MergeInventoryController& inventoryController() const;
    void setCapacity(int newCapacity);
    void createNewCell();
    /// The slots that VIP would add, locked, after the player's own.
    void setBlockedVipCells();
    /// The first slots are those that VIP lends.
    void updateVipCells();
    void tryToActivateVipOfferPanel();
    void onVipActive();
    bool showsVipOffer() const;
    void fitFrameToCells();
    void displayNewItems(const MergeContents& items);
    void onSlotClick(const InventoryCell& cell);

    Child<Widget> frame_{this, "frame"};
    Child<StateLayout> layout_{this, "content"};
    Child<ScrollView> scrollView_{this};
    Child<Grid> cellGrid_{this};
    Child<Label> usedSlots_{this, "usedSlots"};
    Child<CandyButton> buyNewSlotButton_{this, "buySlot"};
    /// The sale of more slots (`InventorySlotsOfferPanel`) and VIP's offer (`VipInventoryWidget`).
    Child<SceneObject> slotsOffer_{this, "slotsOffer"};
    Child<SceneObject> vipOffer_{this, "vipOffer"};

    Weak<MergeGameRunner> runner_;
    std::vector<Ref<InventoryCell>> cells_;
    std::vector<Ref<InventoryCell>> blockedVipCells_;
    /// More rows than fit into this height scroll.
    float maxContentHeight_ = 0;
    /// Taken from that height while the VIP offer shows below the slots.
    float vipOfferHeight_ = 0;
};
