#pragma once

#include "app/scenes/game_scene.h"
#include "app/scenes/pop_up.h"
#include "app/widgets/backward_timer.h"
#include "app/widgets/candy_button.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "sales/ui/sale_widgets.h"

/// What every sale pop-up does: its title, its countdown, its price on the buy button, and one
/// payment for each press of it.
class SalePopUp : public PopUp {
public:
    /// The purchase, when the pop-up buys by itself, has ended. The pop-up has hidden by then, so
    /// its route listens through `setOnPurchaseEnd`.
    Signal<bool> signalOnPurchaseEnd;
    /// Told how the purchase went, after the pop-up has gone.
    void setOnPurchaseEnd(CallbackSuccess onPurchaseEnd) {
        onPurchaseEnd_ = std::move(onPurchaseEnd);
    }
    /// The pop-up asks its route to buy.
    Signal<SalePurchaseInfo> signalOnBuyClick;

    const Sale& sale() const { return sale_; }

    /// Opens the pop-up of a sale that buys by itself on the active scene, fills it with the sale,
    /// and binds its close and the end of its purchase. A dropped pop-up counts as closed.
    template <class PopUpType>
    static void showDirectPurchase(std::string name, const Sale& sale, CallbackVoid onClose,
                                   CallbackSuccess onPurchaseEnd) {
        GameScene* scene = GameScene::activeScene();
        if (!scene) {
            onClose();
            return;
        }
        PopUp::openPopUp<PopUpType>(
            *scene, std::move(name),
            [sale, onClose, onPurchaseEnd](PopUpType& popUp) {
                popUp.init(sale);
                popUp.signalOnClose.AddListener(&popUp, onClose);
                popUp.setOnPurchaseEnd(onPurchaseEnd);
            },
            onClose);
    }
    /// Opens a pop-up of a sale that its route buys, and calls back with it filled.
    template <class PopUpType>
    static void showForRoute(std::string name, const Sale& sale,
                             Callback<void(PopUpType&)> callback, CallbackVoid onDropped) {
        GameScene* scene = GameScene::activeScene();
        if (!scene) {
            onDropped();
            return;
        }
        PopUp::openPopUp<PopUpType>(
            *scene, std::move(name),
            [sale, callback](PopUpType& popUp) {
                popUp.init(sale);
                callback(popUp);
            },
            onDropped);
    }

protected:
    /// Keeps the sale, shows its title and price, counts down to its end, binds the button and
    /// reports that the offer was seen.
    void fillSale(const Sale& sale, CandyButton& buyButton, BackwardTimer* timer);
    /// What the price list grants for the sale's product, also shown as its value on the
    /// stickers, when there are any; none when the list lacks the product.
    static std::optional<TransactionBenefit> showContents(const Sale& sale,
                                                          SalePopUpStickersHolder* stickers);
    /// Buys by itself, then hides; the result comes through `signalOnPurchaseEnd`.
    void buyDirectly(PurchaseReferer referer, CurrentEvent eventInfo = std::nullopt);
    /// Lets the route buy, then hides.
    void askRouteToBuy();
    bool doNotStartOnInvalidTime() const override { return true; }

private:
    virtual void onBuyClick() = 0;
    static Task<void> buy(Ref<SalePopUp> popUp, Sale sale, PurchaseReferer referer,
                          CurrentEvent eventInfo, CallbackSuccess onPurchaseEnd);

    Sale sale_;
    CallbackSuccess onPurchaseEnd_;
};

NAMED_ENUM(StarterPackType, Simple = 0, Super = 1, UltimateValueDeal = 2);

/// The three starter packs, each in a layout of its own.
class StarterPackPopUp final : public SalePopUp {
public:
    using StarterPackType = ::StarterPackType;

    /// What one layout shows. Each label may be left out.
    class ObjectsContainer : public Component {
    public:
        StarterPackType packType = StarterPackType::Simple;

        OptionalChild<CandyLabel> crystalsLabel{this, "crystalsLabel"};
        OptionalChild<SpriteWidget> energyIcon{this, "energyIcon"};
        OptionalChild<CandyLabel> energyLabel{this, "energyLabel"};
        OptionalChild<CandyLabel> chestsLabel{this, "chestsLabel"};
        OptionalChild<CandyLabel> creatorsLabel{this, "creatorsLabel"};
        OptionalChild<CandyLabel> boosterSuperchargerLabel{this, "boosterSuperchargerLabel"};
        OptionalChild<CandyLabel> boosterSplitLabel{this, "boosterSplitLabel"};
        OptionalChild<BackwardTimer> timer{this};
        Child<CandyButton> buyButton{this, "buyButton"};

    private:
        void configure(const Attributes& attributes) override;
    };

    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

    void init(const Sale& sale);

private:
    void onBuyClick() override;
    void fillRewards(const ObjectsContainer& pack, const PaymentProductId& productId);

    void onCreated() override;

    std::vector<ObjectsContainer*> packObjects_;
    OptionalChild<SalePopUpStickersHolder> stickersHolder_{this};
    Child<StateLayout> typeLayout_{this, "packs"};
};

/// The energy sale, which its route buys.
class EnergySalePopUp final : public SalePopUp {
public:
    /// Calls back with the filled pop-up.
    static void showPopUp(const Sale& sale, Callback<void(EnergySalePopUp&)> callback,
                          CallbackVoid onDropped);

    void init(const Sale& sale);

private:
    void onBuyClick() override { askRouteToBuy(); }

    Child<BackwardTimer> timer_{this};
    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<PrizeViewersHolder> prizeViewersHolder_{this};
    OptionalChild<SalePopUpStickersHolder> stickersHolder_{this};
};

/// The recharge of every generator of the board.
class RechargeOfferPopup final : public SalePopUp {
public:
    static void showPopUp(const Sale& sale, CallbackVoid onClose, CallbackSuccess onPurchaseEnd);

    void init(const Sale& sale);

private:
    void onBuyClick() override { buyDirectly({RefererCategory::RechargeOffer}); }

    Child<CandyButton> buyButton_{this, "buyButton"};
    OptionalChild<CandyLabel> rechargeLabel_{this, "rechargeLabel"};
    OptionalChild<CandyLabel> energyLabel_{this, "energyLabel"};
    OptionalChild<CandyLabel> crystalsLabel_{this, "crystalsLabel"};
    OptionalChild<SalePopUpStickersHolder> stickersHolder_{this};
};

/// The pop-up of a sale offered in context, as beside an event: its title, price, countdown and
/// prizes; it buys by itself.
class ContextualSalePopUpBase : public SalePopUp {
public:
    /// Hides at once without a sale or a product.
    virtual void init(const std::optional<Sale>& offer);

protected:
    virtual PurchaseReferer refererCategory() const = 0;
    virtual CurrentEvent eventInfo() const { return std::nullopt; }

private:
    void onBuyClick() override { buyDirectly(refererCategory(), eventInfo()); }

    Child<CandyButton> buyButton_{this, "buyButton"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    OptionalChild<SalePopUpStickersHolder> stickersHolder_{this};
    Child<BackwardTimer> timer_{this};
};
