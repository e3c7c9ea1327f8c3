/*
 * Holds the widgets that show a bundle's slots, chest variants, discount and store section, along
 * with the price text they share with the pop-ups. Slots and variants display what they are given
 * and report taps by a signal that carries the widget itself. The store section follows
 * BuildBundleManager by subscription: init clears the old bundle and offer, and
 * onBuildBundleParametersUpdate then redraws the slots and swaps the choose and buy buttons when
 * the parameters change.
 */
#include "popups/store/ui/build_bundle/build_bundle_widgets.h"

#include "app/scenes/game_scene.h"
#include "board/ui/all_merge_items_rendering.h"
#include "catalog/merge_item.h"
#include "core/text/numbers_format.h"
#include "economy/payments/product_id.h"
#include "popups/store/ui/build_bundle/build_bundle_routes.h"

#include <cmath>
#include <fmt/core.h>

REGISTER_COMPONENT(BuildBundleBenefitSlot);
REGISTER_COMPONENT(BuildBundleChestSlot);
REGISTER_COMPONENT(BuildBundleDiscountSticker);
REGISTER_COMPONENT(BuildBundleStoreSection);

namespace {

void showChest(SpriteWidget& icon, const MergeItemQuantity& chest) {
    if (const MergeItem* item = chest.item()) {
        icon.setSprite(AllMergeItemsRendering::getSpriteForItem(*item));
    }
}

} // namespace

// Gives nothing when there is no offer, the offer has no product, or the product has no price;
// callers then leave the button's text alone.
std::optional<std::string> buildBundlePrice() {
    const DailyOffer* offer = BuildBundleManager::Instance().getCurrentOffer();
    if (!offer || !offer->productId) {
        return std::nullopt;
    }
    const std::optional<InAppPrice> price = ProductId::priceById(*offer->productId);
    return price ? std::optional(price->ToString()) : std::nullopt;
}

void BuildBundleBenefitSlot::init(int slotId, Ref<ChosenChestSlot> chosenChest) {
    slotId_ = slotId;
    if (chosenChest) {
        setChestItem(std::move(chosenChest));
    } else {
        clearSlot();
    }
    chestButton_->signalOnClick().AddListener(this, [this] { signalOnSlotClick.Invoke(this); });
}

void BuildBundleBenefitSlot::setChestItem(Ref<ChosenChestSlot> chosenChest) {
    // Stored first: the parameter is given up by the move, so the lines below read the member.
    chosenChest_ = std::move(chosenChest);
    chestAmountLabel_->setText(fmt::format("x{0}", chosenChest_->chest.amount));
    showChest(*chestIcon_, chosenChest_->chest);
    slotLayout_->setState(BuildBundleBenefitSlotState::Filled);
}

void BuildBundleBenefitSlot::clearSlot() {
    // The icon is not touched; the Empty layout state marks the slot as vacant on screen, and the
    // null chest is what isBundleFullFilled tests.
    chosenChest_ = nullptr;
    chestAmountLabel_->setText("");
    slotLayout_->setState(BuildBundleBenefitSlotState::Empty);
}

void BuildBundleChestSlot::init(int slotId, const MergeItemQuantity& chest) {
    slotId_ = slotId;
    initItem(chest);
    chestButton_->signalOnClick().AddListener(this, [this] { signalOnSlotClick.Invoke(this); });
}

void BuildBundleChestSlot::initItem(const MergeItemQuantity& chest) {
    chestItemQuantity_ = chest;
    chestAmountLabel_->setText(fmt::format("x{0}", chest.amount));
    showChest(*chestIcon_, chest);
    showChest(*chestTransparentIcon_, chest);
    infoButton_->setItem(chest.item());
}

void BuildBundleChestSlot::setSelected(bool selected) {
    layoutChestSlot_->setState(selected ? BuildBundleChestSlotState::Chosen
                                        : BuildBundleChestSlotState::AvailableForChoose);
}

void BuildBundleDiscountSticker::onCreated() {
    // With the feature off the sticker hides itself and does not subscribe, so no later discount
    // can bring it back.
    if (!BuildBundleManager::isFeatureActive()) {
        sceneObject().setActive(false);
        return;
    }
    BuildBundleManager::Instance().discount().subscribe(this, [this](float discount) {
        // A discount of 0.25 shows as "+25%"; at zero or below the sticker is hidden, and a later
        // positive percentage shows it again.
        const int percent = static_cast<int>(discount * 100);
        discountLabel_->setText(fmt::format("+{0}%", percent));
        sceneObject().setActive(percent > 0);
    });
}

void BuildBundleStoreSection::init() {
    BuildBundleManager& manager = BuildBundleManager::Instance();
    // Both resets come before the offer is fetched, so the pointer is not one taken before the
    // reset, and a bundle built on an earlier visit is dropped.
    manager.resetBundleParameters();
    manager.resetCurrentOffer();
    const DailyOffer* offer = manager.getCurrentOffer();
    // Collected before the subscription below, whose handler walks this list.
    benefitSlots_ = sceneObject().findAll<BuildBundleBenefitSlot>(true);
    if (BuildBundleManager::isFeatureActive() && offer) {
        crystalAmountLabel_->setText(NumbersFormat::formatLongNumber(offer->gift.crystals));
        sectionLayout_->setState(BuildBundleLayout::Unlocked);
        if (weekendSaleBonus_) {
            weekendSaleBonus_->init(offer->gift);
        }
        manager.buildBundleParameters().subscribe(
            this, [this](const BuildBundleParams& args) { onBuildBundleParametersUpdate(args); });
    } else {
        sectionLayout_->setState(BuildBundleLayout::Locked);
        requiredLevelLabel_->setText(std::to_string(BuildBundleManager::REQUIRED_PLAYER_LEVEL));
    }
    if (const std::optional<std::string> price = buildBundlePrice()) {
        buyButton_->setButtonText(*price);
    }
    infoButton_->signalOnClick().AddListener(this, [] {
        if (GameScene* scene = GameScene::activeScene()) {
            ChooseBundleChestsPopUpRoute::startInfoRoute(*scene, [] {});
        }
    });
    buyButton_->signalOnClick().AddListener(this, signalOnBuyBundleClick);
    chooseButton_->signalOnClick().AddListener(this, signalOnBuildBundleClick);
    for (int i = 0; i < std::ssize(benefitSlots_); ++i) {
        // Slots start empty, in keeping with the reset above; a tap on one raises the same signal
        // as the choose button.
        benefitSlots_[i]->init(i, nullptr);
        benefitSlots_[i]->signalOnSlotClick.AddListener(
            this, [this](BuildBundleBenefitSlot*) { signalOnBuildBundleClick.Invoke(); });
    }
}

void BuildBundleStoreSection::onBuildBundleParametersUpdate(const BuildBundleParams& args) {
    args_ = args;
    const bool complete = args.benefit.has_value();
    buttonsLayout_->setState(complete ? BuildBundleButtonsLayout::Buy
                                      : BuildBundleButtonsLayout::Choose);
    for (int i = 0; i < std::ssize(benefitSlots_); ++i) {
        // With a benefit and two chests, slots 0 and 1 are filled and a third would be cleared;
        // without a benefit every slot is cleared.
        if (complete && i < std::ssize(args.chosenChests)) {
            benefitSlots_[i]->setChestItem(args.chosenChests[i]);
        } else {
            benefitSlots_[i]->clearSlot();
        }
    }
}
