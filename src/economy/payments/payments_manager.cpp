/*
 * Takes a real-money purchase from the request to its confirmation, and answers what is for sale.
 * buyProduct has the backend create the payment, then lets the store charge for it; checkStatus
 * asks the backend whether it was paid; confirmProduct closes it with the store, announces it,
 * reports it once and fetches the new player record. One PaymentResult is passed through these
 * steps and gathers what each learns. Purchases that the store reports by itself enter through
 * onPendingPurchase and wait among the unconfirmed ones.
 */
#include "economy/payments/payments_manager.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "app/loading/load_game.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/transport/api_v2.h"
#include "catalog/merge_item.h"
#include "core/util/process_wide.h"
#include "economy/payments/first_purchase_bonus_manager.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "economy/payments/unconfirmed_payments.h"
#include "economy/payments/weekend_sale_bonus.h"
#include "economy/rewards/main_board_record.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/build_kind.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/random.h"

#include <algorithm>
#include <fmt/core.h>

namespace {

constexpr std::int64_t STORE_WAIT_MS = 10'000;
// Places count from 0 in the list of products asked for, so these are the third and the fifth.
constexpr int MOST_POPULAR_PLACE = 2;
constexpr int BEST_OFFER_PLACE = 4;

/// The status checks and confirmations under way, across the managers of several log-ins.
struct SettlingPayments {
    int count = 0;
};

/// Counts a payment as settling for as long as it lives.
class Settling {
public:
    Settling() { ++processWide<SettlingPayments>().count; }
    ~Settling() { --processWide<SettlingPayments>().count; }
    // A copy would lower the count when it ends without having raised it, so copying is ruled out.
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;
};

/// Notes in the record that the client has reported a payment, so that it does so only once.
class ConfirmTransactionAction : public PendingAction {
public:
    explicit ConfirmTransactionAction(Guid transactionId) : transactionId_(transactionId) {}

    std::string_view actionId() const override {
        return "economics.transactions.confirm-transaction";
    }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{"transactionId", transactionId_}}; }
    // Adds the id to the player record, where saveTransactionResultDisplayed looks before it
    // reports a payment.
    void updatePlayer(Player& player) override {
        player.coreData.confirmedTransactions.push_back(transactionId_);
    }

private:
    Guid transactionId_;
};

// Only the store's side is known here. paymentFullInfo stays empty until checkStatus asks the
// backend by the transaction id.
void onPendingPurchase(const Ref<InAppProduct>& product) {
    const auto result =
        makeRef<PaymentResult>(product, PaymentParams{RefererCategory::RestoredPurchase});
    result->storeProduct = product->nativeProduct;
    result->transactionId = PaymentProvider::getTransactionId(product->nativeProduct);
    UnconfirmedPayments::Instance().markAsNonConfirmed(result, {});
}

void replacePlaceholders(TransactionBenefit& benefit) {
    for (MergeItemBenefit& entry : benefit.mergeItems) {
        // The catalog resolves a placeholder to the item that it stands for now.
        if (const MergeItem* item = entry.item()) {
            // The request then names a definite item. An entry that the catalog cannot resolve
            // keeps the id it has.
            entry.mergeItemSerializationId = item->serializeId();
        }
    }
}

/// Nothing when the backend cannot be reached. The queue goes first, so that the backend grants
/// into an up-to-date record.
Task<std::optional<PaymentFullInfo>> createOnBackend(CreatePaymentRequest request) {
    // The board is saved before the queue is delivered, and the payment is created only after the
    // delivery succeeded. If the delivery fails, no payment is created.
    Provided<IMainBoardRecord>::get().ensureSaved();
    if (!co_await ApiPendingActions::Instance().deliverPendingActions(Api::SHORT_TIMEOUT)) {
        co_return std::nullopt;
    }
    const std::optional<JSONObject> info =
        co_await ApiV2::Instance().createPayment(request.toJSON());
    co_return info ? std::optional(JSONObject::read<PaymentFullInfo>(*info)) : std::nullopt;
}

void reportPayment(const PaymentResult& result, const Ref<INativeProduct>& storeProduct,
                   const CurrentEvent& currentEvent) {
    AnalyticsManager::Instance().logRealMoneyPayment(*result.paymentFullInfo, *result.product,
                                                     storeProduct, result.paymentParams.referer,
                                                     result.paymentParams.refererId, currentEvent);
}

void saveTransactionResultDisplayed(const PaymentResult& result, const CurrentEvent& currentEvent) {
    const auto& confirmed = Api::Instance().currentPlayer()->coreData.confirmedTransactions;
    // Without the backend's record there is no id to note, so nothing is reported either. A
    // payment already noted as confirmed is not reported a second time.
    if (!result.paymentFullInfo ||
        Lists::contains(confirmed, result.paymentFullInfo->transactionId)) {
        return;
    }
    ApiPendingActions::Instance().addAction(
        makeRef<ConfirmTransactionAction>(result.paymentFullInfo->transactionId));
    reportPayment(result, result.storeProduct, currentEvent);
}

// The callback holds a reference to the result, which keeps it alive while the store works. It
// reads paymentFullInfo, so that must be set first, as buyProduct does.
PaymentProvider::TransactionCallbacks transactionLogging(const Ref<PaymentResult>& result) {
    return {[result] {
                Log::info("[PaymentManager] start transaction");
                AnalyticsManager::Instance().logRealMoneyPaymentInitiated(
                    *result->paymentFullInfo, *result->product, result->paymentParams.referer,
                    result->paymentParams.refererId);
            },
            [] { Log::info("[PaymentManager] finish transaction"); }};
}

} // namespace

void PaymentsManager::init() {
    // With real-money purchases off, neither the store's callback nor the player updates are
    // hooked up, so onPlayerUpdated does not run from here.
    if (!GameFeatures::realMoneyInApps()) {
        return;
    }
    PaymentProvider::Instance().setPendingCallback(onPendingPurchase);
    Api::Instance().playerUpdate.subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const Ref<Player>& player) { onPlayerUpdated(*player); }});
}

Task<void> PaymentsManager::waitForStoreIsReady() {
    if (!GameFeatures::realMoneyInApps() || !BackendTime::isTimeValid()) {
        return completedTask();
    }
    // Ends when the store is supported, after more than 10 seconds, or when the backend time turns
    // invalid, since the wait could no longer be measured. The task does not say which it was, so
    // a caller that needs the store has to ask for itself.
    return waitUntil([start = BackendTime::Now()] {
        return !BackendTime::isTimeValid() || PaymentProvider::Instance().isSupported() ||
               BackendTime::Now().timeSince(start) > STORE_WAIT_MS;
    });
}

std::optional<CreatePaymentRequest>
PaymentsManager::createPaymentRequest(const InAppProduct& product,
                                      const PaymentParams& params) const {
    const PaymentProductId id{product.id, params.extraId};
    std::optional<TransactionBenefit> benefit =
        params.benefitReplacement ? params.benefitReplacement
                                  : PricelistManager::Instance().getPurchaseBenefit(id);
    if (!benefit) {
        Log::error("Product id not found {}/{}", product.id, params.extraId.value_or(""));
        return std::nullopt;
    }
    replacePlaceholders(*benefit);
    // Before the first-purchase bonus, which earns no sale bonus of its own.
    Provided<IWeekendSaleBonus>::get().appendTo(*benefit);
    // Looks only at the product id and the payments so far, not at the benefit. It adds nothing
    // while the weekend sale runs.
    FirstPurchaseBonusManager::Instance().appendFirstPurchaseBonus(*benefit, id);
    return CreatePaymentRequest{product.id, product.storeId, params.extraId, std::move(*benefit)};
}

Task<Ref<PaymentResult>> PaymentsManager::buyProduct(Ref<InAppProduct> product,
                                                     PaymentParams params,
                                                     CurrentEvent currentEvent) {
    const auto result = makeRef<PaymentResult>(product, params);
    // Cancelled until the store says otherwise, so that each early return below already carries
    // the right outcome.
    result->canceled = true;
    if (!GameFeatures::realMoneyInApps()) {
        Log::error("InApps are not supported in this build");
        co_return result;
    }
    const std::optional<CreatePaymentRequest> request = createPaymentRequest(*product, params);
    if (!request) {
        co_return result;
    }

    // The payment must exist at the backend before the store is asked, because its transaction id
    // is handed to the store. If the backend cannot be reached, the player is not charged, as the
    // store is never opened.
    result->paymentFullInfo = co_await createOnBackend(*request);
    if (!result->paymentFullInfo) {
        result->canceledNetworkError = true;
        result->canBeTroubleshooted = true;
        co_return result;
    }

    const std::string paymentId = result->paymentFullInfo->transactionId.toString();
    const PaymentProvider::PurchaseResult purchase =
        co_await PaymentProvider::Instance().buyProductAsync(product, paymentId,
                                                             transactionLogging(result));
    // From here on the store's answer decides, and replaces the outcome assumed at the start.
    // Success here is the store's word; whether the backend counts it as paid is for checkStatus
    // to find out.
    result->canceled = !purchase.success;
    result->deferredByStore = purchase.isDeferred;
    result->canBeTroubleshooted = purchase.canBeTroubleshooted;
    result->transactionId = purchase.transactionId;
    result->storeProduct = purchase.storeProduct;

    // Reports at once with a made-up store product, past the check for confirmed payments. The
    // random number tells one test purchase from the next.
    if (IS_DEV_BUILD && debugRealPaymentsAnalytics && purchase.success) {
        const auto test = makeRef<TestProduct>(fmt::format("debugId.{}", Random::shared().next()));
        Log::guard([&] { reportPayment(*result, test, currentEvent); });
    }
    co_return result;
}

// True while a checkStatus or confirmProduct is under way. The count belongs to the process and
// not to this manager, so work begun before a new log-in is still seen after it.
bool PaymentsManager::isSettling() {
    return processWide<SettlingPayments>().count > 0;
}

Task<TransactionStatus> PaymentsManager::checkStatus(Ref<PaymentResult> result) {
    // Lives in the coroutine until it ends, so the count stays raised while the answer is awaited.
    // It needs a name: a temporary would be gone at the end of the statement.
    const Settling untilAnswered;
    const BackendResponse response = co_await ApiV2::Instance().makeRequest(
        "/api/payment-status/", {{"transactionId", result->transactionId}},
        {BackendRequestConfig::SHORT_TIMEOUT});
    // Without a player the game is logging in again: the purchase waits among the unconfirmed ones
    // and is handed over into the record that the log-in brings.
    if (!response.success || !Api::Instance().currentPlayer()) {
        co_return TransactionStatus::Processing;
    }
    response.data.readIfPresent("paymentInfo", result->paymentFullInfo);
    // Failed means that the backend answered and does not call the payment paid. A missing answer
    // has already ended as Processing above, so the two are not confused.
    co_return response.data.getBool("paid") ? TransactionStatus::Success
                                            : TransactionStatus::Failed;
}

Task<void> PaymentsManager::confirmProduct(Ref<PaymentResult> result, CurrentEvent currentEvent) {
    const Settling untilConfirmed;
    // A result without a store product has nothing to close with the store, but is still announced
    // and reported below.
    if (result->storeProduct) {
        PaymentProvider::Instance().confirmPayment(result->storeProduct);
    }
    // A reload that began while the server answered has dropped the player record and the
    // managers that hear of the purchase; the ones that it brings hear of it instead.
    co_await waitUntil([] { return !LoadGame::isReloading(); });
    // A purchase that the store reported by itself knows its offer only from the backend's record.
    const std::optional<PaymentFullInfo>& granted = result->paymentFullInfo;
    // Goes through Instance() and not through this object, because a reload during the wait may
    // have put another manager in its place, and the new one's listeners must hear of the
    // purchase.
    Instance().purchaseConfirmed_.emit(
        granted ? PaymentProductId{granted->gameProductId, granted->variationId}
                : result->getProductId());
    // Comes after the wait for the reload, since it reads the confirmed payments from the current
    // player record.
    saveTransactionResultDisplayed(*result, currentEvent);
    // If this fails, the next record that does arrive brings what was bought.
    co_await ApiPendingActions::Instance().updatePlayerFromBackendAsync(Api::SHORT_TIMEOUT);
}

// The parameters are taken by value, because the coroutine still uses the id and the sale's id
// after the purchase, when the caller's own may be gone.
Task<bool> PaymentsManager::buySalePurchase(PaymentProductId id, std::string saleId,
                                            PurchaseReferer referer, CurrentEvent currentEvent) {
    // The sale's id serves as the referer's id, and of the given referer only the category is
    // used.
    PaymentParams params{.referer = referer.referer, .refererId = saleId};
    params.extraId = id.childProductId;
    const bool bought = co_await Provided<IPaymentScreens>::get().buy(id, std::move(params),
                                                                      std::move(currentEvent));
    if (bought) {
        AnalyticsManager::Instance().logSalePurchase(saleId, id);
    }
    co_return bought;
}

std::optional<PaymentConfirmationInfo>
PaymentsManager::getConfirmationInfo(const Ref<PaymentResult>& result,
                                     const InAppProduct& product) const {
    // The backend's record comes first, since its benefit includes the bonuses. Without it the
    // price list's plain contents are shown, and a product that is not listed gives nothing.
    if (result && result->paymentFullInfo) {
        return TransactionBenefitProcessor::Instance().getConfirmation(
            result->paymentFullInfo->benefit);
    }
    if (const std::optional<CoinsPurchase> purchase = getPurchase(product.id)) {
        return PaymentConfirmationInfo{.transactionBenefit = purchase->gift};
    }
    return std::nullopt;
}

std::vector<CoinsPurchase> PaymentsManager::getCrystalsList() const {
    using namespace ProductId;
    // The smallest pack is hidden only if the setting is on and the player has bought it.
    // InApp_Crystals15 then joins, so both lists have six entries. The third place, marked as most
    // popular, is InApp_Crystals15 here and InApp_Crystals10 below; the fifth is InApp_Crystals40
    // in both.
    if (RemoteConfig::getBool("hideCrystals2", "hideCrystals2") &&
        hasBoughtProduct(InApp_Crystals2)) {
        return getPurchaseList({InApp_Crystals5, InApp_Crystals10, InApp_Crystals15,
                                InApp_Crystals20, InApp_Crystals40, InApp_Crystals80});
    }
    return getPurchaseList({InApp_Crystals2, InApp_Crystals5, InApp_Crystals10, InApp_Crystals20,
                            InApp_Crystals40, InApp_Crystals80});
}

std::vector<CoinsPurchase>
PaymentsManager::getPurchaseList(const std::vector<std::string>& productIds) const {
    std::vector<CoinsPurchase> purchases;
    // The place is that in the list asked for, and a product left out still uses up its own. The
    // marks therefore don't move to a neighbour: if the third product is missing, none is marked
    // as most popular.
    for (int place = 0; place < Lists::count(productIds); ++place) {
        std::optional<CoinsPurchase> purchase = getPurchase(productIds[place]);
        if (!purchase) {
            continue;
        }
        if (place == MOST_POPULAR_PLACE) {
            purchase->offer = CoinsPurchase::Offer::MostPopular;
        } else if (place == BEST_OFFER_PLACE) {
            purchase->offer = CoinsPurchase::Offer::BestOffer;
        }
        purchases.push_back(std::move(*purchase));
    }
    return purchases;
}

std::optional<CoinsPurchase> PaymentsManager::getPurchase(const std::string& productId) const {
    const Purchase* listed = PricelistManager::Instance().getProductById(productId);
    const Ref<InAppProduct> product = ProductId::getInAppProduct(productId);
    // A product has to be both in the price list, which gives its contents, and among the in-app
    // products, which give what the store sells.
    if (!listed || !product) {
        return std::nullopt;
    }
    return CoinsPurchase{product, listed->benefit};
}

std::vector<RealMoneySubscription> PaymentsManager::getSubscriptionsList() const {
    return PricelistManager::Instance().priceList().subscriptions();
}

void PaymentsManager::logSubscriptionRenewal(const Ref<INativeProduct>& product) {
    Log::guard([&] {
        const auto subscription = PaymentProvider::Instance().getApplicationSubscription(*product);
        AnalyticsManager::Instance().logRealMoneySubscriptionRenewal(*subscription, product);
    });
}

void PaymentsManager::onPlayerUpdated(const Player& player) {
    // The flag is only ever raised here: a later record without test payments does not clear it.
    if (std::ranges::any_of(*player.coreData.transactions, &PaymentBriefInfo::sandbox)) {
        hasSandbox_.setValue(true);
    }
    // Handed on with each record, whether or not the subscriptions have changed.
    SubscriptionsCoreManager::Instance().setActiveSubscriptions(player.coreData.subscriptions);
}
