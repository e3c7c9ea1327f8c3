#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "popups/store/ui/build_bundle/build_bundle_widgets.h"

NAMED_ENUM(BundleBuyoutLayout, Empty, Full);

/// Where the player builds the bundle: a chest variant for each chest group, sized to the offer,
/// goes into the current benefit slot. With both slots filled the bundle is complete.
class ChooseBundleChestsPopUp final : public PopUp {
public:
    static void createPopUp(GameScene& scene, Callback<void(ChooseBundleChestsPopUp&)> callback,
                            CallbackVoid onDropped);

    bool isBundleFullFilled() const;
    /// As the player's tap on that benefit slot.
    void selectBenefitSlot(int slot);
    const std::vector<BuildBundleChestSlot*>& chestVariants() const { return chestVariants_; }
    const std::vector<BuildBundleBenefitSlot*>& benefitSlots() const { return benefitSlots_; }
    CandyButton& buyButton() const { return *buyButton_; }

    /// The complete bundle is to be bought.
    SignalVoid signalOnBuyButtonClick;

private:
    void init();
    void onPopUpFullyVisible() override;
    void onChestVariantClick(BuildBundleChestSlot& variant);
    void onBenefitSlotClick(BuildBundleBenefitSlot& slot);
    void setVariantSelected(const BuildBundleBenefitSlot& slot, bool selected);
    void updateBundleParameters();
    void refreshBuyoutLayout();
    void onBuyClick();

    Child<Label> crystalAmountLabel_{this, "crystalAmountLabel"};
    Child<Widget> selectionFrame_{this, "selectionFrame"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<GGButton> infoButton_{this, "infoButton"};
    Child<StateLayout> buyoutLayout_{this, "buyout"};
    std::vector<BuildBundleBenefitSlot*> benefitSlots_;
    std::vector<BuildBundleChestSlot*> chestVariants_;
    BuildBundleBenefitSlot* currentBenefitSlot_ = nullptr;
};

/// What the bundle is, in three pictures.
class BuildBundleInfoPopUp final : public PopUp {
public:
    static void createPopUp(GameScene& scene, Callback<void(BuildBundleInfoPopUp&)> callback,
                            CallbackVoid onDropped);
};

/// The bundle outside the store: its crystals, its two slots, and the button that chooses the
/// chests or, for a complete bundle, buys it.
class BuildBundleMainPopUp final : public PopUp {
public:
    static void createPopUp(GameScene& scene, Callback<void(BuildBundleMainPopUp&)> callback,
                            CallbackVoid onDropped);

    /// The player wants to choose chests.
    SignalVoid signalOnSlotClick;
    SignalVoid signalOnBuyClick;

private:
    void init();

    Child<Label> crystalAmountLabel_{this, "crystalAmountLabel"};
    OptionalChild<WeekendSaleInfoSticker> weekendSaleSticker_{this};
    Child<CandyButton> chooseButton_{this, "chooseButton"};
    Child<CandyButton> buyButton_{this, "buyButton"};
    BuildBundleParams args_;
};
