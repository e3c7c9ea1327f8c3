#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "economy/boosters/booster.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/sprite_widget.h"
#include "popups/store/ui/weekend_sale_stickers.h"
#include "sales/sale_manager.h"

/// A running sale's button, with a countdown to its end. A tap always opens the sale's pop-up.
class SaleIcon : public Component {
public:
    /// The button of the sale's template, placed under `parent`.
    static Ref<SaleIcon> create(SceneObject& parent, const Sale& sale);

    virtual void init(const Sale& sale);
    /// Shrinks the icon away and destroys it.
    Task<void> hide();
    const std::optional<Sale>& concreteSale() const { return concreteSale_; }

    SignalVoid signalOnClick;

protected:
    /// Shows the expired sale once more, which lets its route end it.
    virtual void onTimeUp();
    /// Counts down to that end, showing the countdown again if it had run out.
    void startCountdown(BackendTime end);

private:
    void onCreated() override;
    void onFirstFrame() override;

    OptionalChild<GGButton> button_{this};
    Child<BackwardTimer> timerScript_{this};
    std::optional<Sale> concreteSale_;
};

/// The icon of a sale that a travel event runs, which lives as long as the event.
class EventSaleIcon : public SaleIcon {
public:
    void init(const Sale& sale) override;

protected:
    void onTimeUp() override {}
};

/// The value of a gift against its price: "{0}%".
class SaleValueSticker : public Component {
public:
    /// Tells whether it is shown.
    bool init(const std::optional<TransactionBenefit>& benefit, const std::string& productId);

private:
    void configure(const Attributes& attributes) override;

    /// The label keeps the text of the layout.
    bool customValue_ = false;
    OptionalChild<CandyLabel> valueLabel_{this, "valueLabel"};
};

NAMED_ENUM(SalePopUpStickersLayout, None = 0, WeekendSaleBonus = 1, SaleValue = 2);

/// The stickers of a sale pop-up, of which it shows one.
class SalePopUpStickersHolder : public Component {
public:
    void init(const std::optional<TransactionBenefit>& benefit, const PaymentProductId& productId);

private:
    OptionalChild<SaleValueSticker> saleValueSticker_{this};
    OptionalChild<WeekendSaleInfoSticker> weekendSaleSticker_{this};
    Child<StateLayout> stickersLayout_{this};
};

NAMED_ENUM(SaleStickerState, Red = 1, Yellow = 2, Yellow2 = 3);

/// A discount on a coloured ribbon.
class SaleSticker : public Component {
public:
    void setStyle(SaleStickerState state, Color color);
    void initContent(std::string_view discount);

private:
    Child<StateLayout> layout_{this};
    Child<CandyLabel> discountLabel_{this, "discountLabel"};
};

NAMED_ENUM(PurchaseModeState, Booster = 1, Coins = 2, Energy = 3);
NAMED_ENUM(PurchaseCountState, One = 1, Two = 2, Three = 3, Four = 4, Five = 5);

/// One thing of a gift as a sale's item cells show it.
struct SaleItem {
    PurchaseModeState state = PurchaseModeState::Booster;
    /// An amount, or the milliseconds of unlimited energy.
    int64_t quantity = 0;
    Booster boosterId = Booster::Breakdown;
    std::string iconName;
};

/// One cell of a sale's items: a booster and its amount, or hours of unlimited energy.
class PopUpPurchaseItem : public Component {
public:
    void init(const SaleItem& item);
    SpriteWidget* getIconSprite() const;
    PurchaseModeState getIconState() const { return cachedItem_.state; }
    const SaleItem& cachedItem() const { return cachedItem_; }

private:
    void configure(const Attributes& attributes) override;

    bool isNewDesign_ = true;
    OptionalChild<StateLayout> purchaseModeStateLayout_{this};
    OptionalChild<SpriteWidget> iconSprite_{this, "iconSprite"};
    OptionalChild<SpriteWidget> livesSprite_{this, "livesSprite"};
    OptionalChild<SpriteWidget> coinsSprite_{this, "coinsSprite"};
    OptionalChild<CandyLabel> quantity_{this, "quantity"};
    OptionalChild<CandyLabel> boostersQuantity_{this, "boostersQuantity"};
    OptionalChild<CandyLabel> livesQuantity_{this, "livesQuantity"};
    OptionalChild<CandyLabel> coinsQuantity_{this, "coinsQuantity"};
    SaleItem cachedItem_;
};

/// A row of a sale's item cells, as many as the gift fills, up to five.
class SaleItemsView : public Component {
public:
    /// The gift of a product of the price list, with the row's layout.
    void init(const std::string& somePurchaseId);
    /// One cell for each item, the layout as it is.
    void init(const std::optional<TransactionBenefit>& gift);
    void initWithDesign(const std::optional<TransactionBenefit>& gift);

    /// Each booster of the gift in its order, then its unlimited energy.
    std::vector<SaleItem> getItemsList(const std::optional<TransactionBenefit>& gift) const;

private:
    void onCreated() override;

    void configure(const Attributes& attributes) override;

    /// Coins are never listed, whatever the layout says.
    bool ignoreCoins_ = false;
    OptionalChild<StateLayout> purchaseCountStateLayout_{this};
    std::vector<PopUpPurchaseItem*> purchaseItems_;
    std::string purchaseId_;
};
