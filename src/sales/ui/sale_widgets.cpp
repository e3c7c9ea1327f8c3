/*
 * Builds the sale button and the small views inside sale pop-ups. `SaleIcon::create` makes a
 * button from the sale's template and `init` binds its press and its countdown, both of which lead
 * to a forced showing of the sale. `SalePopUpStickersHolder` tries its stickers in order and shows
 * the first that can be filled. `SaleItemsView` turns a benefit into a list of items and hands
 * them by position to the `PopUpPurchaseItem` slots found in its layout.
 */
#include "sales/ui/sale_widgets.h"

#include "app/events/merge_game_event.h"
#include "framework/patterns/provided.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "board/rules/booster_manager.h"
#include "core/text/numbers_format.h"
#include "core/text/time_format.h"
#include "core/text/translation.h"
#include "core/tween/easing.h"
#include "core/tween/tween_manager.h"
#include "economy/payments/price_list.h"
#include "platform/base/log.h"
#include "sales/sale_value_calculator.h"

#include <algorithm>

REGISTER_COMPONENT(SaleIcon);
REGISTER_COMPONENT(SaleValueSticker);
REGISTER_COMPONENT(SalePopUpStickersHolder);
REGISTER_COMPONENT(SaleSticker);

namespace {

// Used both for growing in and for shrinking away.
constexpr float APPEAR_SECONDS = 0.25f;

} // namespace

Ref<SaleIcon> SaleIcon::create(SceneObject& parent, const Sale& sale) {
    const TemplateStorage& buttons = GlobalIconStorage::Instance().saleButtons;
    const Ref<SaleIcon> icon =
        buttons.getExtensionTemplateObject(sale.info->buttonTemplateId()).create<SaleIcon>(parent);
    // The template may give no icon, so callers have to be ready for null.
    if (icon) {
        icon->init(sale);
    }
    return icon;
}

void SaleIcon::onCreated() {
    sceneObject().getOrAddComponent<UTweenable>();
}

void SaleIcon::onFirstFrame() {
    if (!button_) {
        Log::error("button is null");
    } else {
        // The press is passed on through the icon's own signal, where the listener added in `init`
        // starts the sale.
        button_->signalOnClick().AddListener(this, [this] { signalOnClick.Invoke(); });
    }
    // Starts from nothing, so the icon grows into view instead of appearing at full size.
    sceneObject().setScale(0);
    UTweenManager::of(*this).runAction(
        this, UTweenAction::ScaleTo(APPEAR_SECONDS, 1).eased(Easing::EaseOut));
}

void SaleIcon::init(const Sale& sale) {
    concreteSale_ = sale;
    // Without info the icon gets neither a countdown nor a press that starts the sale.
    if (!sale.info) {
        Log::error("saleInfo is null");
        return;
    }
    signalOnClick.AddListener(this, [this] {
        if (concreteSale_) {
            // Forced, because the player asked for it: the pop-up opens even if it was already
            // shown on this level.
            concreteSale_->startSaleRoute(true, [] {});
        }
    });
    // Heard first, so that a sale already over when its icon is made shows no countdown of nothing
    // while it waits for its last showing.
    timerScript_->signalOnTimeUp.AddListener(
        this, [this] { timerScript_->sceneObject().setActive(false); });
    startCountdown(sale.endTime);
    timerScript_->signalOnTimeUp.AddListener(this, [this] { onTimeUp(); });
}

void SaleIcon::startCountdown(BackendTime end) {
    // The time-up listener from `init` switches the timer off, so a countdown restarted with a
    // later end has to switch it on again.
    timerScript_->sceneObject().setActive(true);
    timerScript_->startTimer(end);
}

void SaleIcon::onTimeUp() {
    if (!concreteSale_ || !concreteSale_->info) {
        hide();
        return;
    }
    GameScene* scene = GameScene::activeScene();
    // Without an active scene no last showing is planned, and the icon stays.
    if (!scene) {
        return;
    }
    // The step may run after the icon is gone, so it carries its own copy of the sale and does not
    // touch the icon.
    const Sale sale = *concreteSale_;
    scene->planInGameRoute([sale] { sale.startSaleRoute(true, [] {}); });
}

Task<void> SaleIcon::hide() {
    // Keeps the component valid across the wait, since the coroutine outlives the call.
    const Ref<SaleIcon> self(this);
    co_await UTweenManager::of(*self).runActionAndWait(
        self.get(), UTweenAction::ScaleTo(APPEAR_SECONDS, 0).eased(Easing::EaseIn));
    // The scene object may have been destroyed during the animation, for instance with its scene.
    if (!self->isGone()) {
        self->sceneObject().destroy();
    }
}

void SaleValueSticker::configure(const Attributes& attributes) {
    attributes.read("customValue", customValue_);
}

// Returns whether the sticker can be shown, which the holder uses to choose its layout.
bool SaleValueSticker::init(const std::optional<TransactionBenefit>& benefit,
                            const std::string& productId) {
    if (!valueLabel_) {
        sceneObject().setActive(false);
        return false;
    }
    // With `customValue` set, the label keeps the text of its layout.
    if (!customValue_) {
        // A missing benefit or a price of 0 dollars gives the default value, so the calculator
        // never receives a zero price. A result of 250 reads as "250%".
        const int dollars = PricelistManager::Instance().getDollarPrice(productId);
        const int value =
            !benefit || dollars == 0
                ? SaleValueCalculator::DEFAULT_SALE_VALUE
                : SaleValueCalculator::calculateValue(*benefit, static_cast<float>(dollars));
        valueLabel_->setText(Translation::_("{0}%", {{"0", value}}));
    }
    return true;
}

void SalePopUpStickersHolder::init(const std::optional<TransactionBenefit>& benefit,
                                   const PaymentProductId& productId) {
    // The order sets the priority, and each `init` both fills its sticker and tells whether it can
    // be shown. Without a benefit the weekend sticker is skipped, while the value sticker can
    // still show its default.
    if (weekendSaleSticker_ && benefit && weekendSaleSticker_->init(*benefit)) {
        stickersLayout_->setState(SalePopUpStickersLayout::WeekendSaleBonus);
    } else if (saleValueSticker_ && saleValueSticker_->init(benefit, productId.productId)) {
        stickersLayout_->setState(SalePopUpStickersLayout::SaleValue);
    } else {
        stickersLayout_->setState(SalePopUpStickersLayout::None);
    }
}

void SaleSticker::setStyle(SaleStickerState state, Color color) {
    layout_->setState(state);
    discountLabel_->setEffectColor(color);
}

void SaleSticker::initContent(std::string_view discount) {
    discountLabel_->setText(discount);
}

REGISTER_COMPONENT(EventSaleIcon);
REGISTER_COMPONENT(PopUpPurchaseItem);
REGISTER_COMPONENT(SaleItemsView);

void PopUpPurchaseItem::configure(const Attributes& attributes) {
    attributes.read("isNewDesign", isNewDesign_);
}

// Depends on the item stored by `init`. Boosters use the general icon, as does any state without a
// sprite of its own.
SpriteWidget* PopUpPurchaseItem::getIconSprite() const {
    switch (cachedItem_.state) {
    case PurchaseModeState::Energy:
        return livesSprite_.get();
    case PurchaseModeState::Coins:
        return coinsSprite_.get();
    case PurchaseModeState::Booster:
        break;
    }
    return iconSprite_.get();
}

void PopUpPurchaseItem::init(const SaleItem& item) {
    cachedItem_ = item;
    const auto show = [](const OptionalChild<CandyLabel>& label, const std::string& text) {
        if (label) {
            label->setText(text);
        }
    };
    const auto draw = [](const OptionalChild<SpriteWidget>& sprite, const Ref<Sprite>& picture) {
        if (sprite && picture) {
            sprite->setSprite(picture);
        }
    };
    const GlobalIconStorage& icons = GlobalIconStorage::Instance();
    // For energy the quantity is a length of time. The other kinds ignore this text and show the
    // quantity as a count.
    const std::string time = TimeFormatMS::formatTimeSingleComponent(item.quantity);
    switch (item.state) {
    case PurchaseModeState::Booster:
        draw(iconSprite_, BoosterManager::getSpriteByBooster(item.boosterId));
        // The new design has a label for each kind and leaves out the "x", while the old one
        // shares a single label. Three boosters read "3" in the new design and "x3" in the old.
        show(isNewDesign_ ? boostersQuantity_ : quantity_,
             (isNewDesign_ ? "" : "x") + NumbersFormat::formatLongNumber(item.quantity));
        break;
    case PurchaseModeState::Coins:
        // Only the old design picks the picture by name; the new one keeps that of its layout.
        if (!isNewDesign_) {
            draw(coinsSprite_, icons.coinsStorage.getIcon(item.iconName));
        }
        show(isNewDesign_ ? coinsQuantity_ : quantity_,
             (isNewDesign_ ? "" : "x") + NumbersFormat::formatLongNumber(item.quantity));
        break;
    case PurchaseModeState::Energy:
        if (!isNewDesign_) {
            draw(livesSprite_, icons.livesStorage.getIcon(item.iconName));
        }
        show(isNewDesign_ ? livesQuantity_ : quantity_, time);
        break;
    }
    if (purchaseModeStateLayout_) {
        purchaseModeStateLayout_->setState(item.state);
    }
}

void EventSaleIcon::init(const Sale& sale) {
    // Starts the countdown to the sale's own end, which stays in place if no matching event is
    // active.
    SaleIcon::init(sale);
    for (const Ref<IMergeGameEvent>& event : Provided<IMergeGameEvents>::get().activeEvents()) {
        if (event->eventType() != MergeEventType::TravelWorld) {
            continue;
        }
        // The first active event of this type replaces the sale's end with its own, and the search
        // stops there.
        startCountdown(event->getEventEndTime());
        if (IExtendableEvent* extension = event->extendableExtension()) {
            // Held weakly, so the subscription does not keep a finished event alive. The end is
            // read again on each extension, as the old one no longer holds.
            const Weak<IMergeGameEvent> extended(event);
            extension->onEventExtended().subscribe(this, [this, extended] {
                if (const Ref<IMergeGameEvent> running = extended.lock()) {
                    startCountdown(running->getEventEndTime());
                }
            });
        }
        return;
    }
}

void SaleItemsView::configure(const Attributes& attributes) {
    attributes.read("ignoreCoins", ignoreCoins_);
}

void SaleItemsView::onCreated() {
    // Items are matched to these slots by index, so the order found here is the order shown.
    purchaseItems_ = sceneObject().findAll<PopUpPurchaseItem>(true);
}

// Lists only boosters and unlimited energy; whatever else the benefit grants does not appear.
std::vector<SaleItem>
SaleItemsView::getItemsList(const std::optional<TransactionBenefit>& gift) const {
    if (!gift) {
        Log::error("No benefit for purchase with id: {}", purchaseId_);
        return {};
    }
    std::vector<SaleItem> items;
    for (const auto& [booster, amount] :
         BoostersItemQuantityReader::getBoostersItemQuantities(*gift)) {
        items.push_back(
            {.state = PurchaseModeState::Booster, .quantity = amount, .boosterId = booster});
    }
    // Energy goes last, so it is the first to be cut when slots run short: two boosters and energy
    // in two slots show just the boosters.
    if (gift->unlimitedEnergy > 0) {
        items.push_back({.state = PurchaseModeState::Energy, .quantity = gift->unlimitedEnergy});
    }
    return items;
}

void SaleItemsView::init(const std::string& somePurchaseId) {
    purchaseId_ = somePurchaseId;
    const Purchase* product = PricelistManager::Instance().getProductById(somePurchaseId);
    // An unknown id leaves the slots as they were.
    if (!product) {
        Log::error("No purchase for id: {}", somePurchaseId);
        return;
    }
    initWithDesign(product->benefit);
}

void SaleItemsView::init(const std::optional<TransactionBenefit>& gift) {
    const std::vector<SaleItem> items = getItemsList(gift);
    // Items beyond the slots are dropped, and slots beyond the items are not touched.
    for (size_t i = 0; i < items.size() && i < purchaseItems_.size(); ++i) {
        purchaseItems_[i]->init(items[i]);
    }
}

void SaleItemsView::initWithDesign(const std::optional<TransactionBenefit>& gift) {
    const std::vector<SaleItem> items = getItemsList(gift);
    // The smallest of the three limits wins: 7 items and 6 slots show 5.
    const size_t shown = std::min({items.size(), size_t{5}, purchaseItems_.size()});
    if (purchaseCountStateLayout_ && shown > 0) {
        // The count itself is cast to the state, so the states have to match the numbers 1 to 5.
        // With 0 items the layout keeps its state.
        purchaseCountStateLayout_->setState(static_cast<PurchaseCountState>(shown));
    }
    for (size_t i = 0; i < shown; ++i) {
        purchaseItems_[i]->init(items[i]);
    }
}
