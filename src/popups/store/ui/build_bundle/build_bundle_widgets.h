#pragma once

#include "app/widgets/candy_button.h"
#include "board/ui/merge_item_info_button.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "popups/store/ui/weekend_sale_stickers.h"

NAMED_ENUM(BuildBundleBenefitSlotState, Empty, Filled);

/// One benefit slot of the bundle: empty, or showing the chest put into it.
class BuildBundleBenefitSlot : public Component {
public:
    void init(int slotId, Ref<ChosenChestSlot> chosenChest);
    void setChestItem(Ref<ChosenChestSlot> chosenChest);
    void clearSlot();

    int slotId() const { return slotId_; }
    const Ref<ChosenChestSlot>& chosenChest() const { return chosenChest_; }
    GGButton& slotButton() const { return *chestButton_; }

    Signal<BuildBundleBenefitSlot*> signalOnSlotClick;

private:
    Child<SpriteWidget> chestIcon_{this, "chestIcon"};
    Child<GGButton> chestButton_{this, "chestButton"};
    Child<Label> chestAmountLabel_{this, "chestAmountLabel"};
    Child<StateLayout> slotLayout_{this};
    int slotId_ = 0;
    Ref<ChosenChestSlot> chosenChest_;
};

NAMED_ENUM(BuildBundleChestSlotState, AvailableForChoose, Chosen);

/// One chest variant of the chooser.
class BuildBundleChestSlot : public Component {
public:
    void init(int slotId, const MergeItemQuantity& chest);
    void setSelected(bool selected);

    int slotId() const { return slotId_; }
    const MergeItemQuantity& chestItemQuantity() const { return chestItemQuantity_; }
    GGButton& slotButton() const { return *chestButton_; }

    Signal<BuildBundleChestSlot*> signalOnSlotClick;

private:
    void initItem(const MergeItemQuantity& chest);

    Child<SpriteWidget> chestIcon_{this, "chestIcon"};
    Child<SpriteWidget> chestTransparentIcon_{this, "chestTransparentIcon"};
    Child<GGButton> chestButton_{this, "chestButton"};
    Child<Label> chestAmountLabel_{this, "chestAmountLabel"};
    Child<StateLayout> layoutChestSlot_{this};
    Child<MergeItemInfoButton> infoButton_{this};
    int slotId_ = 0;
    MergeItemQuantity chestItemQuantity_;
};

/// The extra value of the player's next bundle: "+30%". Hidden when there is none.
class BuildBundleDiscountSticker : public Component {
private:
    void onCreated() override;

    Child<Label> discountLabel_{this, "discountLabel"};
};

NAMED_ENUM(BuildBundleLayout, Locked, Unlocked);
NAMED_ENUM(BuildBundleButtonsLayout, Choose, Buy);

/// The bundle in the store: locked below its level, else the offer's crystals, the two slots,
/// and the button that chooses the chests or buys the bundle once it is complete.
class BuildBundleStoreSection : public Component {
public:
    void init();
    GGButton& buildBundleButton() const { return *chooseButton_; }

    SignalVoid signalOnBuildBundleClick;
    SignalVoid signalOnBuyBundleClick;

private:
    void onBuildBundleParametersUpdate(const BuildBundleParams& args);

    Child<Label> requiredLevelLabel_{this, "requiredLevelLabel"};
    OptionalChild<WeekendSalePurchaseBonus> weekendSaleBonus_{this};
    Child<Label> crystalAmountLabel_{this, "crystalAmountLabel"};
    Child<CandyButton> chooseButton_{this, "chooseButton"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<StateLayout> sectionLayout_{this, "section"};
    Child<StateLayout> buttonsLayout_{this, "buttons"};
    std::vector<BuildBundleBenefitSlot*> benefitSlots_;
    BuildBundleParams args_;
};

/// The price of the current offer, when the store knows it.
std::optional<std::string> buildBundlePrice();
