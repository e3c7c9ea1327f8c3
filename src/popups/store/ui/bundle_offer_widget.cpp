/*
 * Fills one store bundle with its price, sticker and as many prizes as there are places for.
 * Creation collects the icon and label pairs under prizes_, and initBundle writes into them later,
 * so onCreated has to run first. A click on the price button hands the whole offer out through
 * signalOnBundleClick, and the purchase is left to the listener.
 */
#include "popups/store/ui/bundle_offer_widget.h"

#include "app/icons/global_icon_storage.h"
#include "board/ui/all_merge_items_rendering.h"
#include "core/text/time_format.h"
#include "core/text/translation.h"
#include "platform/scene/state_layout.h"
#include "popups/store/ui/transaction_benefit_info_pop_up.h"

#include <fmt/core.h>

REGISTER_COMPONENT(BundleOfferWidget);

void BundleOfferWidget::onCreated() {
    for (const Ref<SceneObject>& holder : prizes_->children()) {
        prizeHolders_.push_back(
            {Ref(&holder->get<SpriteWidget>("icon")), Ref(&holder->get<Label>("label"))});
    }
}

void BundleOfferWidget::initBundle(const ShopBundleOffer& bundle) {
    buyButton_->setButtonText(bundle.product->price.ToString());
    buyButton_->signalOnClick().AddListener(this,
                                            [this, bundle] { signalOnBundleClick.Invoke(bundle); });
    infoButton_->signalOnClick().AddListener(this, [gift = bundle.gift] {
        if (gift.hasBenefits()) {
            TransactionBenefitInfoPopUp::createPopUp(gift, Translation::_("Shop Bundle"));
        }
    });
    initStickers(bundle);
    initBenefits(bundle.gift);
}

void BundleOfferWidget::initStickers(const ShopBundleOffer& bundle) {
    // The weekend bonus takes the place of the value sticker. The sticker is hidden only after its
    // own init, because that init makes it active for any offer other than None.
    const bool hasBonus = weekendSaleBonus_ && weekendSaleBonus_->init(bundle.gift);
    sticker_->init(bundle.offerValue);
    if (hasBonus) {
        sticker_->sceneObject().setActive(false);
    }
}

void BundleOfferWidget::initBenefits(const TransactionBenefit& gift) {
    std::size_t filled = 0;
    // Takes the next free place without checking that there is one, so each caller first compares
    // filled with the number of holders.
    const auto fill = [&](Ref<Sprite> icon, std::string text) {
        const PrizeHolder& holder = prizeHolders_[filled++];
        holder.icon->setSprite(std::move(icon));
        holder.label->setText(text);
    };
    const GlobalIconStorage& icons = GlobalIconStorage::Instance();
    if (gift.crystals >= 1 && filled < prizeHolders_.size()) {
        fill(icons.crystalIcons.getIcon("three-crystals"), std::to_string(gift.crystals));
    }
    if (gift.unlimitedEnergy > 0 && filled < prizeHolders_.size()) {
        fill(icons.energyIcons.getIcon("unlimited-energy"),
             TimeFormatMS::formatTimeSingleComponent(gift.unlimitedEnergy));
    }
    for (const MergeItemBenefit& item : gift.mergeItems) {
        const MergeItem* mergeItem = item.item();
        if (filled == prizeHolders_.size()) {
            break;
        }
        // An entry whose item is not found uses up no place, so the next one goes there.
        if (mergeItem) {
            fill(AllMergeItemsRendering::getSpriteForItem(*mergeItem),
                 fmt::format("x{0}", item.amount));
        }
    }
    for (std::size_t i = 0; i < prizeHolders_.size(); ++i) {
        prizeHolders_[i].icon->setActive(i < filled);
        prizeHolders_[i].label->setActive(i < filled);
    }

    // Crystals, unlimited energy and two board items give filled = 4 and the layout for four.
    // Counts other than 4 and 6 leave the layout state as it was.
    if (filled == 6) {
        bundleLayout_->setState(BundleLayout::SixPrizesLayout);
    } else if (filled == 4) {
        bundleLayout_->setState(BundleLayout::FourPrizesLayout);
    }
}
