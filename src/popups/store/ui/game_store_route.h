#pragma once

#include "app/scenes/in_game_event_info.h"
#include "app/scenes/scene_type.h"
#include "core/callbacks/callbacks.h"
#include "economy/referer.h"
#include "framework/bootstrap/payment_product_id.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"

class FlashSaleControllerBase;
class GameScene;
class GameStorePopUp;
struct InnerProduct;

/// The parts of the store that it can scroll to.
enum class StoreSection { None, FlashSale, Crystals, RoyalBundle, Vip };

/// Opens its scene's store, and turns what the player picks there into purchases. It ends with true
/// after a purchase for money, and with false when the player closes the store. A purchase that
/// fails brings the store back.
class GameStoreRoute : public Object {
public:
    enum class NotEnoughCurrencyType { Crystals = 1, None, Tickets };

    struct Params {
        RefererCategory referer = RefererCategory::Unknown;
        std::string refererId = {};
        /// What the player has just run short of.
        NotEnoughCurrencyType notEnoughType = NotEnoughCurrencyType::None;
        StoreSection scrollTo = StoreSection::None;
        MergeSceneType mergeSceneType = MergeSceneType::Default;
    };

    explicit GameStoreRoute(GameScene& scene);

    /// Calls back with false at once while the store is open already.
    void startGameStoreRoute(Params args, const CurrentEvent& newCurrentEvent,
                             CallbackSuccess callback = {});

private:
    void showChooseCoinsWindow();
    void connect(GameStorePopUp& store);
    Task<void> makePurchase(PaymentProductId id, RefererCategory referer);
    Task<void> makePurchaseForInnerProduct(InnerProduct product, RefererCategory referer);
    Task<void> buyRemoveAds(PaymentProductId id);
    Task<void> buyBattlePass(PaymentProductId id);
    void showBattlePassInfo();
    /// After the Gold pass was bought: the route ends, and the season pop-up opens.
    void endWithBattlePass();
    void refreshSale(GameStorePopUp& store, FlashSaleControllerBase& sale);
    void endOrReopen(bool bought);
    void callCallback(bool bought);

    Weak<GameScene> scene_;
    Params params_;
    CurrentEvent currentEvent_;
    CallbackSuccess callback_;
    bool isOpen_ = false;
    bool hasBought_ = false;
};
