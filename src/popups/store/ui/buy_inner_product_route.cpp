/*
 * Runs a purchase for earned currency as one coroutine: check the price, queue the action, log it,
 * then show the outcome. The route itself changes no balance; BuyInnerProductAction does that in
 * updatePlayer, where the price and the contents are applied together. A refusal skips the action
 * and the logging but still reaches the pop-up, which then shows a failure.
 */
#include "popups/store/ui/buy_inner_product_route.h"

#include "analytics/analytics_manager.h"
#include "app/scenes/game_scene.h"
#include "backend/pending/api_pending_actions.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "economy/wallet/wallet_actions.h"
#include "popups/store/ui/ensure_enough_routes.h"
#include "popups/store/ui/purchase_pop_up.h"

namespace {

/// Takes the price and grants the contents in one step, on the client and on the backend.
class BuyInnerProductAction : public PendingAction {
public:
    explicit BuyInnerProductAction(InnerProduct product) : product_(std::move(product)) {}

    std::string_view actionId() const override {
        return "economics.transactions.buy-inner-product";
    }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override {
        // The product's fields are sent at the top level and the whole product once more under
        // "product"; the gift version is added to that.
        return BenefitProcessorVersions::appendGiftVersion(
            product_.toJSON().set("product", product_));
    }
    void updatePlayer(Player& player) override {
        CoinsPendingActionUtils::subtractCoins(player, product_.coinsPrice);
        CrystalsPendingActionsUtils::subtractCrystals(player, product_.crystalsPrice);
        TransactionBenefitProcessor::Instance().applyBenefit(id, player, product_.benefit,
                                                             actionTime);
    }

private:
    InnerProduct product_;
};

Task<bool> ensurePrice(const InnerProduct& product, RefererCategory referer,
                       const CurrentEvent& event) {
    // The crystal price decides the way: from 1 up the crystal route is asked, which can open the
    // store. Otherwise the coin route is asked, and a shortage there ends in a toast.
    if (product.crystalsPrice < 1) {
        return EnsureEnoughCoinsRoute::ensureEnoughAsync(product.coinsPrice, {referer}, event,
                                                         OnNotEnoughCoinsAction::Toast);
    }
    return whenCalled<bool>([&](const auto& answer) {
        EnsureEnoughCrystalsRoute::ensureEnough(product.crystalsPrice, {referer}, event, answer);
    });
}

void report(const InnerProduct& product, const PurchaseReferer& referer,
            const CurrentEvent& event) {
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.logProductPurchase(GameEconomyType::Earned, product, referer.referer, event);
    const bool inCoins = product.coinsPrice > 0;
    // A product with both prices at 0 is logged as a purchase but not as currency usage.
    if (const int price = inCoins ? product.coinsPrice : product.crystalsPrice; price > 0) {
        analytics.logInnerCurrencyUsage(
            product.fullProductId(), product.benefit, price,
            inCoins ? PaymentCurrency::Coins : PaymentCurrency::Crystals, referer, event);
    }
}

} // namespace

// The product, params and event are taken by value, as the coroutine still uses them after it has
// been suspended.
Task<bool> BuyInnerProductRoute::startBuyInnerProductRoute(InnerProduct product, Params params,
                                                           CurrentEvent currentEvent) {
    const Weak<GameScene> scene = GameScene::activeScene();
    // Lives until the coroutine ends, so it spans the wait for the price as well as the pop-up.
    ManualSubjectContext untilDone;
    GameSceneExtensions::blockAutoUpdate(*scene, untilDone);

    const bool bought = co_await ensurePrice(product, params.referer, currentEvent);
    if (bought) {
        MergeTablesManager::Instance().getMainTableController()->ensureSaved();
        ApiPendingActions::Instance().addAction(makeRef<BuyInnerProductAction>(product));
        report(product, {params.referer, params.refererId}, currentEvent);
    }

    const auto confirmation =
        TransactionBenefitProcessor::Instance().getConfirmation(product.benefit);
    // The scene is held weakly and tested again here, as it may have gone during the wait for the
    // price. The result does not depend on whether a pop-up is shown.
    if (confirmation && scene && !params.immediateTransaction) {
        const auto status = bought ? PurchasePopUp::Status::Success : PurchasePopUp::Status::Fail;
        co_await whenCalled([&](CallbackVoid done) {
            PurchasePopUp::createPopUp(*scene, {status, *confirmation}, done);
        });
    }
    co_return bought;
}
