/*
 * Builds the three Fashion bundle pop-ups over the shared BuildBundleManager. In the chooser, a
 * tap on a chest variant fills the current benefit slot, and each tap on a variant or slot writes
 * the result back to the manager, as a complete bundle with its benefit or as a reset. The main
 * pop-up reads that state when it opens and offers either choosing or buying. Purchases are not
 * made here: the pop-ups raise signals that the routes listen to, and createPopUp prepares the
 * pop-up before handing it to its caller.
 */
#include "popups/store/ui/build_bundle/build_bundle_pop_ups.h"

#include "app/scenes/game_scene.h"
#include "core/text/numbers_format.h"
#include "core/text/translation.h"
#include "framework/patterns/provided.h"
#include "popups/store/ui/build_bundle/build_bundle_routes.h"
#include "popups/store/ui/store_lessons.h"

#include <algorithm>

REGISTER_COMPONENT(ChooseBundleChestsPopUp);
REGISTER_COMPONENT(BuildBundleInfoPopUp);
REGISTER_COMPONENT(BuildBundleMainPopUp);

namespace {

BuildBundleManager& bundleManager() {
    return BuildBundleManager::Instance();
}

void showCrystals(Label& label) {
    if (const DailyOffer* offer = bundleManager().getCurrentOffer()) {
        label.setText(NumbersFormat::formatLongNumber(offer->gift.crystals));
    }
}

/// The chest of that slot of the bundle being built, or none.
Ref<ChosenChestSlot> builtChest(int slot) {
    const BuildBundleParams& bundle = bundleManager().buildBundleParameters().value();
    // With one chest chosen, slot 0 gets it and slot 1 gets null.
    return slot < std::ssize(bundle.chosenChests) ? bundle.chosenChests[slot] : nullptr;
}

} // namespace

void ChooseBundleChestsPopUp::createPopUp(GameScene& scene,
                                          Callback<void(ChooseBundleChestsPopUp&)> callback,
                                          CallbackVoid onDropped) {
    openPopUp<ChooseBundleChestsPopUp>(
        scene, "ChooseBundleChestsPopUp",
        [callback](ChooseBundleChestsPopUp& popUp) {
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void ChooseBundleChestsPopUp::init() {
    BuildBundleManager& manager = bundleManager();
    manager.calculateSlotBaseMaxRarity();
    setTitle(Translation::_("Fashion Bundle"));
    manager.createBundleChestsList();
    chestVariants_ = sceneObject().findAll<BuildBundleChestSlot>(true);
    const std::vector<MergeItemQuantity>& chests = manager.bundleChests();
    for (int i = 0; i < std::ssize(chestVariants_); ++i) {
        BuildBundleChestSlot& variant = *chestVariants_[i];
        // Variants beyond the chest list are switched off and get no listener: with six variants
        // and four chests, those at 4 and 5 are hidden.
        variant.sceneObject().setActive(i < std::ssize(chests));
        if (i < std::ssize(chests)) {
            variant.init(i, chests[i]);
            variant.setSelected(false);
            variant.signalOnSlotClick.AddListener(
                this, [this](BuildBundleChestSlot* clicked) { onChestVariantClick(*clicked); });
        }
    }
    showCrystals(*crystalAmountLabel_);
    benefitSlots_ = sceneObject().findAll<BuildBundleBenefitSlot>(true);
    for (int i = 0; i < std::ssize(benefitSlots_); ++i) {
        // A bundle still held by the manager is put back into the slots here.
        benefitSlots_[i]->init(i, builtChest(i));
        benefitSlots_[i]->signalOnSlotClick.AddListener(
            this, [this](BuildBundleBenefitSlot* clicked) { onBenefitSlotClick(*clicked); });
    }
    currentBenefitSlot_ = benefitSlots_.empty() ? nullptr : benefitSlots_.front();
    if (currentBenefitSlot_) {
        setVariantSelected(*currentBenefitSlot_, true);
    }
    infoButton_->signalOnClick().AddListener(this, [] {
        if (GameScene* scene = GameScene::activeScene()) {
            ChooseBundleChestsPopUpRoute::startInfoRoute(*scene, [] {});
        }
    });
    buyButton_->signalOnClick().AddListener(this, [this] { onBuyClick(); });
    if (const std::optional<std::string> price = buildBundlePrice()) {
        buyButton_->setButtonText(*price);
    }
    refreshBuyoutLayout();
}

void ChooseBundleChestsPopUp::onPopUpFullyVisible() {
    Provided<IStoreLessons>::get().continueRoyalBundleInChooser(*this);
}

bool ChooseBundleChestsPopUp::isBundleFullFilled() const {
    // all_of is true for an empty list, so a layout with no slots has to be ruled out first.
    return !benefitSlots_.empty() &&
           std::ranges::all_of(benefitSlots_, [](const BuildBundleBenefitSlot* slot) {
               return slot->chosenChest() != nullptr;
           });
}

// Marks the chest variant that the slot's choice came from. The choice carries the slotId of its
// variant, which is the variant's position in chestVariants_; an empty slot or an index outside
// the list changes nothing.
void ChooseBundleChestsPopUp::setVariantSelected(const BuildBundleBenefitSlot& slot,
                                                 bool selected) {
    const Ref<ChosenChestSlot>& chest = slot.chosenChest();
    if (chest && chest->index >= 0 && chest->index < std::ssize(chestVariants_)) {
        chestVariants_[chest->index]->setSelected(selected);
    }
}

void ChooseBundleChestsPopUp::onChestVariantClick(BuildBundleChestSlot& variant) {
    if (!currentBenefitSlot_) {
        return;
    }
    // The old variant is unmarked while the slot still refers to it, and before the new one is
    // marked. Tapping the variant already chosen thus turns it off and on again and leaves it
    // marked.
    setVariantSelected(*currentBenefitSlot_, false);
    variant.setSelected(true);
    currentBenefitSlot_->setChestItem(
        makeRef<ChosenChestSlot>(variant.slotId(), variant.chestItemQuantity()));
    updateBundleParameters();
    refreshBuyoutLayout();
}

// A position out of range is ignored. As with a tap, naming the current slot empties it: right
// after init slot 0 is current, so selectBenefitSlot(0) clears it.
void ChooseBundleChestsPopUp::selectBenefitSlot(int slot) {
    if (slot >= 0 && slot < std::ssize(benefitSlots_)) {
        onBenefitSlotClick(*benefitSlots_[slot]);
    }
}

void ChooseBundleChestsPopUp::onBenefitSlotClick(BuildBundleBenefitSlot& slot) {
    if (&slot == currentBenefitSlot_) {
        // Unmark first, since clearSlot drops the chest that setVariantSelected looks up. The slot
        // stays current, so the next variant tapped fills it again.
        setVariantSelected(slot, false);
        slot.clearSlot();
    } else {
        if (currentBenefitSlot_) {
            // Unmarking comes before marking because both slots may hold the same variant, which
            // must end up marked.
            setVariantSelected(*currentBenefitSlot_, false);
        }
        currentBenefitSlot_ = &slot;
        setVariantSelected(slot, true);
        selectionFrame_->setPosition(slot.sceneObject().position());
    }
    updateBundleParameters();
    refreshBuyoutLayout();
}

// Publishes the slots to the manager. A half-filled bundle is not stored: with one of two slots
// empty the parameters are reset instead.
void ChooseBundleChestsPopUp::updateBundleParameters() {
    BuildBundleManager& manager = bundleManager();
    if (!isBundleFullFilled()) {
        manager.resetBundleParameters();
        return;
    }
    BuildBundleParams bundle;
    for (const BuildBundleBenefitSlot* slot : benefitSlots_) {
        bundle.chosenChests.push_back(slot->chosenChest());
    }
    // The benefit may be absent even for full slots. The main pop-up and the store section take a
    // present benefit as the sign of a complete bundle, so nothing is stored without one.
    bundle.benefit = manager.generateBuildBundleBenefit(bundle.chosenChests);
    if (bundle.benefit) {
        manager.setBuildBundleParameters(std::move(bundle));
    } else {
        manager.resetBundleParameters();
    }
}

void ChooseBundleChestsPopUp::refreshBuyoutLayout() {
    buyoutLayout_->setState(isBundleFullFilled() ? BundleBuyoutLayout::Full
                                                 : BundleBuyoutLayout::Empty);
}

void ChooseBundleChestsPopUp::onBuyClick() {
    if (isBundleFullFilled()) {
        signalOnBuyButtonClick.Invoke();
    }
}

void BuildBundleInfoPopUp::createPopUp(GameScene& scene,
                                       Callback<void(BuildBundleInfoPopUp&)> callback,
                                       CallbackVoid onDropped) {
    openPopUp<BuildBundleInfoPopUp>(
        scene, "BuildBundleInfoPopUp",
        [callback](BuildBundleInfoPopUp& popUp) {
            popUp.setTitle(Translation::_("Info"));
            callback(popUp);
        },
        std::move(onDropped));
}

void BuildBundleMainPopUp::createPopUp(GameScene& scene,
                                       Callback<void(BuildBundleMainPopUp&)> callback,
                                       CallbackVoid onDropped) {
    openPopUp<BuildBundleMainPopUp>(
        scene, "BuildBundleMainPopUp",
        [callback](BuildBundleMainPopUp& popUp) {
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void BuildBundleMainPopUp::init() {
    // A copy taken at opening, so later changes in the manager do not switch the buttons of this
    // pop-up.
    args_ = bundleManager().buildBundleParameters().value();
    setTitle(Translation::_("Fashion Bundle"));
    showCrystals(*crystalAmountLabel_);
    if (const DailyOffer* offer = bundleManager().getCurrentOffer(); weekendSaleSticker_) {
        if (!offer || !weekendSaleSticker_->init(offer->gift)) {
            weekendSaleSticker_->setActive(false);
        }
    }
    const bool complete = args_.benefit.has_value();
    const std::vector<BuildBundleBenefitSlot*> slots =
        sceneObject().findAll<BuildBundleBenefitSlot>(true);
    for (int i = 0; i < std::ssize(slots); ++i) {
        slots[i]->init(i, complete ? builtChest(i) : nullptr);
        slots[i]->signalOnSlotClick.AddListener(
            this, [this](BuildBundleBenefitSlot*) { signalOnSlotClick.Invoke(); });
    }
    if (complete) {
        if (const std::optional<std::string> price = buildBundlePrice()) {
            buyButton_->setButtonText(*price);
        }
        buyButton_->signalOnClick().AddListener(this, signalOnBuyClick);
    } else {
        chooseButton_->signalOnClick().AddListener(this, signalOnSlotClick);
    }
    // Just one of the two buttons is visible, the one whose listener was added above.
    buyButton_->sceneObject().setActive(complete);
    chooseButton_->sceneObject().setActive(!complete);
}
