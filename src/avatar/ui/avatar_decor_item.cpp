/*
 * Draws one cell of the decor chooser from its own copy of a DecorItemInfo and turns taps into
 * signals that carry the stateId. Two layouts work independently: one follows price, wallet and
 * selection, the other availability. Whoever changes the copy through itemInfo() has to call the
 * matching refresh method, since nothing watches the fields. The holder of the lock card comes
 * from outside and can be shared by several cells.
 */
#include "avatar/ui/avatar_decor_item.h"

#include "app/widgets/gg_button.h"
#include "avatar/avatar_decor_requirements.h"
#include "core/text/translation.h"
#include "economy/wallet/wallet_managers.h"
#include "world/ui/locked_item_requirements_widget.h"

REGISTER_COMPONENT(AvatarDecorItem);

void AvatarDecorItem::configure(const Attributes& attributes) {
    attributes.read("decorUnlockInfoTemplate", decorUnlockInfoTemplate_);
}

void AvatarDecorItem::init(const DecorItemInfo& itemInfo, Ref<Sprite> icon,
                           SceneObject& unlockInfoHolder) {
    itemInfo_ = itemInfo;
    unlockInfoWidgetHolder_ = &unlockInfoHolder;
    if (icon) {
        itemIcon_->setSprite(std::move(icon));
    }
    const auto refresh = [this] { refreshItemWidgetLayout(); };
    // What the house gives away reads as free.
    const std::string price =
        itemInfo_.price > 0 ? std::to_string(itemInfo_.price) : Translation::_("Free");
    // SKIP_INITIAL because init() refreshes once at its end; later wallet changes switch the cell
    // between its payable and its not-enough look.
    if (itemInfo_.purchaseMode == PurchaseMode::Crystals) {
        crystalsPrice_->setText(price);
        CrystalsManager::Instance().crystals().subscribe(this, refresh, SKIP_INITIAL);
    } else if (itemInfo_.purchaseMode == PurchaseMode::Coins) {
        coinsPrice_->setText(price);
        CoinsManager::Instance().coins().subscribe(this, refresh, SKIP_INITIAL);
    }
    selectButton_->signalOnClick().AddListener(this, [this] { onSelectClick(); });
    buyButton_->signalOnClick().AddListener(
        this, [this] { onDecorItemBuyClick.Invoke(itemInfo_.stateId); });
    refreshItemWidgetLayout();
    refreshItemAvailabilityLayout();
}

void AvatarDecorItem::setSelected(bool selected) {
    isSelected_ = selected;
    refreshItemWidgetLayout();
}

DecorItemWidgetState AvatarDecorItem::widgetState() const {
    // Each layout is followed by its selected twin.
    const auto shown = [this](DecorItemWidgetState normal) {
        // Relies on the enum's order: 50 coins asked, 30 owned and the cell selected give
        // NotEnoughCoinsNormal + 1, which is NotEnoughCoinsSelected. A new state needs its
        // selected twin right after it.
        return static_cast<DecorItemWidgetState>(static_cast<int>(normal) + (isSelected_ ? 1 : 0));
    };
    if (!itemInfo_.isBought) {
        switch (itemInfo_.purchaseMode) {
        case PurchaseMode::Coins:
            return shown(CoinsManager::Instance().coinsQuantity() >= itemInfo_.price
                             ? DecorItemWidgetState::CoinsNormal
                             : DecorItemWidgetState::NotEnoughCoinsNormal);
        case PurchaseMode::Crystals:
            return shown(CrystalsManager::Instance().crystals().value() >= itemInfo_.price
                             ? DecorItemWidgetState::CrystalsNormal
                             : DecorItemWidgetState::NotEnoughCrystalsNormal);
        case PurchaseMode::SteppedVideo:
            return shown(DecorItemWidgetState::SteppedVideoNormal);
        // A free variant that is not bought has no price to show, so it takes the bought look.
        default:
            break;
        }
    }
    return shown(DecorItemWidgetState::BoughtNormal);
}

void AvatarDecorItem::refreshItemWidgetLayout() {
    itemWidgetLayout_->setState(widgetState());
    // "Free" stands without a currency's icon, as on every other button.
    if (itemInfo_.price <= 0) {
        coinIcon_->setActive(false);
        crystalIcon_->setActive(false);
    }
}

void AvatarDecorItem::refreshItemAvailabilityLayout() {
    itemAvailabilityLayout_->setState(itemInfo_.itemAvailability);
}

void AvatarDecorItem::onSelectClick() {
    if (itemInfo_.itemAvailability == DecorItemAvailabilityState::Locked) {
        toggleUnlockInfo();
        return;
    }
    // Clears the card of any cell that shares the holder, not just this one's.
    if (unlockInfoWidgetHolder_) {
        unlockInfoWidgetHolder_->destroyChildren();
    }
    onDecorItemSelectClick.Invoke(itemInfo_.stateId);
}

void AvatarDecorItem::toggleUnlockInfo() {
    // The flag is needed beside the weak pointer: it drops when the card is destroyed from
    // elsewhere, so that the next tap opens a card instead of closing one.
    if (LockedItemRequirementsWidget* shown = unlockInfoWidget_.get();
        shown && isUnlockInfoShown_) {
        shown->hideAndDestroy();
        unlockInfoWidget_ = {};
        isUnlockInfoShown_ = false;
        return;
    }
    if (!itemInfo_.itemRequirements || !unlockInfoWidgetHolder_) {
        return;
    }
    SceneObject& holder = *unlockInfoWidgetHolder_;
    holder.destroyChildren();
    // Converts the cell's world position into the space of the holder's parent: a cell at (400,
    // 100) there puts the card at (120, 130).
    holder.setPosition(holder.parent()->toLocal(sceneObject().worldPosition()) +
                       INFO_WIDGET_OFFSET);
    const auto card = instantiate<LockedItemRequirementsWidget>(decorUnlockInfoTemplate_, holder);
    card->init(*itemInfo_.itemRequirements, UnlockRequirements::LabelStyle::Full);
    card->signalOnDestroy.AddListener(this, [this] { isUnlockInfoShown_ = false; });
    unlockInfoWidget_ = card;
    isUnlockInfoShown_ = true;
}
