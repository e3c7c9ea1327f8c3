#pragma once

#include "app/scenes/pop_up.h"
#include "economy/payments/price_list.h"
#include "platform/ui/widgets.h"
#include "popups/store/ui/game_store_route.h"
#include "popups/store/ui/store_host.h"

class FlashOfferSection;
class FlashSaleItem;

/// The store: every offer of the game, section under section. What costs crystals or a video is
/// sold by its section; the rest it signals to `GameStoreRoute`, which alone opens it.
class GameStorePopUp : public PopUp, public IStoreHost {
public:
    struct Params {
        CurrentEvent currentEvent;
        GameStoreRoute::NotEnoughCurrencyType notEnoughType =
            GameStoreRoute::NotEnoughCurrencyType::None;
        StoreSection scrollTo = StoreSection::None;
        /// An event's board has a store of its own.
        MergeSceneType mergeSceneType = MergeSceneType::Default;
    };

    template <class Purchase>
    struct ReferrerInfo {
        RefererCategory referer;
        Purchase purchase;
    };

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(GameStorePopUp&)> callback, CallbackVoid onDropped);
    /// Reads the store's layout, the largest of the pop-ups', ahead of its first opening, which
    /// then only builds it. Once a process; later calls cost nothing.
    static void prepareLayout();

    Task<void> scrollToSection(StoreSection section);
    FlashOfferSection& flashSaleSection() const;

    bool needsTopPanel() const override { return true; }
    const CurrentEvent& currentEvent() const override { return params_.currentEvent; }
    void onNotEnoughCrystals() override;
    void showFlyAnimation(const Widget& from, const MergeItemQuantity& items) override;

    /// A crystal pack, a bundle or the daily deal. The store hides with it.
    Signal<ReferrerInfo<PaymentProductId>> signalOnPurchaseClick;
    /// A product for crystals; no section sells one so far.
    Signal<ReferrerInfo<InnerProduct>> signalOnInnerCoinsClick;
    Signal<PaymentProductId> signalOnBuyRemoveAdsClick;
    Signal<Ref<FlashSaleControllerBase>> signalOnRefreshSaleButtonClick;
    /// The Fashion bundle's chests are to be chosen.
    SignalVoid signalOnBuildBundleClick;
    /// The complete Fashion bundle is to be bought.
    SignalVoid signalOnBuyBuildBundleClick;
    /// The running season's Gold pass.
    Signal<PaymentProductId> signalOnBuyBattlePassClick;
    SignalVoid signalOnBattlePassInfoClick;

private:
    void onFirstFrame() override;
    void onPopUpFullyVisible() override;
    bool doNotStartOnInvalidTime() const override { return true; }

    /// Shows the section of that name, which the layout hides.
    SceneObject& openSection(std::string_view name);
    void initCrystals();
    void initDailyDeal();
    void initBattlePass();
    void initMainFlashSale();
    void initFlashSale(std::string_view section, const Ref<FlashSaleControllerBase>& sale);
    void initBoosters();
    void initBundles();
    void initRemoveAds();
    void initVip();
    void initBuildBundle();
    /// The Halloween bags, while the event runs and has stages to give; rebuilt after each
    /// purchase.
    void initHalloweenOffer();
    void buyHalloweenOfferItem(const FlashSaleItem& widget);
    Task<void> startRoyalBundleTutorial();
    void buy(const PaymentProductId& id, RefererCategory referer);

    Child<ScrollView> scrollView_{this};
    Child<Table> sections_{this, "sections"};
    Params params_;
    std::vector<Ref<FlashSaleItem>> halloweenItems_;
};
