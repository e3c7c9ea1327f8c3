#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "platform/scene/state_layout.h"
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

private:
    void onCreated() override;
    void onFirstFrame() override;

    OptionalChild<GGButton> button_{this};
    Child<BackwardTimer> timerScript_{this};
    std::optional<Sale> concreteSale_;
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
