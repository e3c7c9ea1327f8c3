/*
 * Takes a purchase from the request to the confirmed order, and brings back saved orders at the
 * next start. A purchase waits a frame, gets its answer from a setting or the player, is charged
 * by the desk, is saved, and only then is reported to the server and the listener. All of this
 * shares one process-wide StoreState, which may change whenever a task waits. The account has to
 * be set before a purchase, since the desk's address and the token come from it, and initialize
 * has to run before findListing can find a product.
 */
#include "platform/stand_ins/store_service.h"

#include "core/util/process_wide.h"
#include "platform/base/clock.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/masked_id.h"
#include "platform/base/ordered.h"
#include "platform/device/http.h"
#include "platform/stand_ins/stand_ins.h"
#include "platform/stand_ins/ui/system_sheet.h"

namespace {

/// A purchase that is unconfirmed, or lasts.
struct StoreOrder {
    // The keys must match those in fromJSON, or the field is lost at a restart.
    JSONObject toJSON() const {
        return {{"productId", productId},     {"orderId", orderId},
                {"receipt", receipt},         {"expiryTime", expiryTime},
                {"isFreeTrial", isFreeTrial}, {"isConfirmed", isConfirmed},
                {"isHeard", isHeard}};
    }
    void fromJSON(const JSONObject& json) {
        json.read("productId", productId).read("orderId", orderId).read("receipt", receipt);
        json.read("expiryTime", expiryTime).read("isFreeTrial", isFreeTrial);
        json.read("isConfirmed", isConfirmed).read("isHeard", isHeard);
    }
    // An expiry time of 0 means that the order never runs out, as for products that are no
    // subscription. A subscription has already expired at the very millisecond of its expiry time.
    bool isExpired() const { return expiryTime != 0 && expiryTime <= Clock::nowMs(); }

    std::string productId;
    std::string orderId;
    std::string receipt;
    std::int64_t expiryTime = 0;
    bool isFreeTrial = false;
    bool isConfirmed = false;
    /// Whether the game's server has heard of this subscription from the store.
    bool isHeard = false;
};

struct StoreState {
    StoreService::Account account;
    // The store does not keep its listener alive, so it is tested again before use after each
    // wait.
    Weak<StoreListener> listener;
    OrderedMap<std::string, Ref<StoreListing>> listings;
    /// At most one for each product.
    std::vector<StoreOrder> orders;
    /// The products whose subscription the store goes on telling the server of.
    OrderedSet<std::string> untold;
};

StoreState& store() {
    return processWide<StoreState>();
}

bool saveOrders() {
    return StandIns::save("store", {{"orders", store().orders}});
}

// The pointer leads into the vector of orders and holds only until an order is added or removed.
// Look the order up again after a wait. Null when the product has no order.
StoreOrder* findOrder(const StoreListing& listing) {
    return Lists::findIf(store().orders, [&](const StoreOrder& order) {
        return order.productId == listing.definition.id;
    });
}

void forgetOrder(const StoreListing& listing) {
    std::erase_if(store().orders, [&](const StoreOrder& order) {
        return order.productId == listing.definition.id;
    });
}

void showOrder(StoreListing& listing, const StoreOrder& order) {
    listing.receipt = order.receipt;
    listing.transactionId = order.orderId;
}

constexpr std::string_view DESK_PATH = "/store/charge/";
constexpr int DESK_TIMEOUT_SECONDS = 12;

/// The store's home charges and signs; nothing when it cannot be reached or does not agree.
Task<std::optional<StoreOrder>> askDesk(std::string productId, std::string payload) {
    const Callback<std::string()>& token = store().account.accessToken;
    const HttpResponse response = co_await Http::send(
        {.url = store().account.homeUrl + std::string(DESK_PATH),
         .body = JSONObject{{"productId", productId}, {"payload", payload}}.ToString(),
         .headers = {{"Content-Type", "application/json"},
                     {"Authorization", "Bearer " + (token ? token() : "")}},
         .timeoutSeconds = DESK_TIMEOUT_SECONDS,
         .isOwnLine = true});
    const auto charged = response.result == HttpResponse::Result::Success
                             ? JSONType::parse(response.body).toObject()
                             : std::nullopt;
    // A failed request, a body that is no JSON object and a missing id all end up as an empty
    // order id, so one test covers them.
    const std::string orderId = charged ? charged->getString("orderId", "") : "";
    if (orderId.empty()) {
        Log::warning("[Test store] The store's desk refused the order: {} {}", response.status,
                     response.error);
        co_return std::nullopt;
    }
    // The receipt is JSON text within JSON text: a reader parses the receipt, then its "Payload",
    // to reach the purchase and its signature.
    const JSONObject signedPurchase{{"json", (*charged)["purchase"]},
                                    {"signature", (*charged)["signature"]}};
    StoreOrder order{.productId = std::move(productId), .orderId = orderId};
    order.receipt = JSONObject{{"Store", StoreService::NAME},
                               {"TransactionID", orderId},
                               {"Payload", signedPurchase.ToString()}}
                        .ToString();
    co_return order;
}

/// An order that cannot be kept would be lost with the game, so none is placed then.
bool placeOrder(StoreListing& listing, StoreOrder order) {
    const StoreDefinition& product = listing.definition;
    if (product.type == StoreProductType::Subscription) {
        // Must be decided before forgetOrder removes the earlier order. An expired subscription
        // stays among the orders, so it uses up the trial: with a trial of 3 days and a period of
        // 30, the first order lasts 3 days and the next one 30.
        order.isFreeTrial = product.trialMs > 0 && !findOrder(listing);
        order.expiryTime =
            Clock::nowMs() + (order.isFreeTrial ? product.trialMs : product.periodMs);
    }
    // If the save fails, this copy also brings back the older order that forgetOrder removed. The
    // listing is changed only after the save, so it keeps its old receipt then.
    const std::vector<StoreOrder> before = store().orders;
    forgetOrder(listing);
    store().orders.push_back(order);
    if (!saveOrders()) {
        store().orders = before;
        return false;
    }
    Log::info("[Test store] Charged order {}", maskedId(order.orderId));
    showOrder(listing, order);
    return true;
}

constexpr float SECONDS_BETWEEN_NOTICES = 10;

/// A restore tells the server again of what it has heard: the player may be another now.
bool needsNotice(const StoreOrder& order, const StoreListing& listing, bool evenIfHeard = false) {
    // Without a callback there is nobody to tell, so no notice is needed. Even a restore sends
    // none for an expired subscription.
    return listing.definition.type == StoreProductType::Subscription &&
           (evenIfHeard || !order.isHeard) && !order.isExpired() &&
           store().account.notifyOfSubscription;
}

/// Whether the server has heard of the subscription now, or need not any more.
Task<bool> tellServer(Ref<StoreListing> listing, bool evenIfHeard = false) {
    // True also when there is nothing to tell, which ends the loop in keepTellingServer once the
    // subscription has expired or its order is gone.
    const StoreOrder* order = findOrder(*listing);
    if (!order || !needsNotice(*order, *listing, evenIfHeard)) {
        co_return true;
    }
    // Copied because the order may move or vanish during the wait below. The id then shows whether
    // the order found afterwards is still the one that the server was told of.
    const std::string orderId = order->orderId;
    if (!co_await store().account.notifyOfSubscription(listing)) {
        co_return false;
    }
    // The order may have been replaced while the server was asked.
    if (StoreOrder* told = findOrder(*listing); told && told->orderId == orderId) {
        told->isHeard = true;
        saveOrders();
    }
    co_return true;
}

/// A store tells the server of a subscription until the server has heard of it, however long the
/// network is away.
Task<void> keepTellingServer(Ref<StoreListing> listing) {
    const std::string productId = listing->definition.id;
    // A product that is already in the set has a loop running, so a second one ends here.
    // isTellingServer reads the same set, so the product must leave it when the loop ends.
    if (!store().untold.insert(productId)) {
        co_return;
    }
    do {
        // The wait comes first because report has just had a try fail. If the server is away for
        // 25 seconds, the tries after about 10 and 20 seconds fail and the third gets through.
        co_await delaySeconds(SECONDS_BETWEEN_NOTICES);
    } while (!co_await tellServer(listing));
    store().untold.erase(productId);
}

Task<void> report(Ref<StoreListing> listing, bool evenIfHeard = false) {
    if (!co_await tellServer(listing, evenIfHeard)) {
        // Not awaited, so the listener hears of the purchase after the first try, even if the
        // server cannot be reached for a long time.
        keepTellingServer(listing);
    }
    if (store().listener) {
        store().listener->processPurchase(listing);
    }
}

Task<void> reportOrders(bool includeConfirmed) {
    // Works on a copy, because the listener may confirm a purchase while it is reported, and that
    // removes a consumable from the stored orders.
    const std::vector<StoreOrder> orders = store().orders;
    for (const StoreOrder& order : orders) {
        const Ref<StoreListing> listing = StoreService::findListing(order.productId);
        // An order whose product is not listed now is passed over but kept, so it can be reported
        // once the product is listed again.
        if (!listing || order.isExpired()) {
            continue;
        }
        if (includeConfirmed || !order.isConfirmed) {
            // A restore also tells the server again, so the same flag serves for both.
            co_await report(listing, includeConfirmed);
        } else if (needsNotice(order, *listing)) {
            // Confirmed by a game that died before the server heard of it.
            keepTellingServer(listing);
        }
    }
}

void fail(const Ref<StoreListing>& listing, StorePurchaseFailure reason) {
    if (store().listener) {
        store().listener->onPurchaseFailed(listing, reason);
    }
}

void defer(const Ref<StoreListing>& listing) {
    if (store().listener) {
        store().listener->onPurchaseDeferred(listing);
    }
}

Task<bool> askPlayer(const StoreDefinition& product) {
    const bool isSubscription = product.type == StoreProductType::Subscription;
    return SystemSheet::show(
        {.service = SystemSheet::_("Test store"),
         .icon = isSubscription ? "icons/crown" : "icons/shop",
         .title = product.title.empty() ? product.id : product.title,
         .detail = fmt::format("{} {}", product.price.toString(), product.currency),
         .note = SystemSheet::_("This is a test purchase.\nNo money is charged."),
         .confirm = SystemSheet::_("Buy"),
         .cancel = SystemSheet::_("Cancel")});
}

Task<void> runPurchase(Ref<StoreListing> listing, std::string payload) {
    // Keeps the listener from being called while initiatePurchase is still running.
    co_await nextFrame();
    // A consumable counts as owned until it is confirmed, so it cannot be bought twice before
    // that. An expired subscription can be bought again.
    if (const StoreOrder* owned = findOrder(*listing); owned && !owned->isExpired()) {
        co_return fail(listing, StorePurchaseFailure::DuplicateTransaction);
    }
    std::string answer = StandIns::answer("store");
    if (answer == "ask") {
        // The sheet leads only to "ok" or "cancel"; "fail" and "pending" come only from a set
        // answer.
        answer = co_await askPlayer(listing->definition) ? "ok" : "cancel";
    }
    if (answer == "cancel") {
        co_return fail(listing, StorePurchaseFailure::UserCancelled);
    }
    // Stays empty for "fail", so a set failure, a refusal by the desk and an order that cannot be
    // saved all reach the listener as PaymentDeclined.
    std::optional<StoreOrder> order;
    if (answer != "fail") {
        order = co_await askDesk(listing->definition.id, payload);
    }
    if (!order || !placeOrder(*listing, *order)) {
        co_return fail(listing, StorePurchaseFailure::PaymentDeclined);
    }
    // The order is already saved and unconfirmed, so reportOrders finds it at the next start or
    // restore.
    if (answer == "pending") {
        co_return defer(listing);
    }
    co_await report(listing);
}

Task<void> answerInitialization() {
    co_await nextFrame();
    // The listener may have gone during the frame.
    if (!store().listener) {
        co_return;
    }
    if (store().listings.empty()) {
        co_return store().listener->onInitializeFailed(StoreInitFailure::NoProductsAvailable);
    }
    // Comes before the reports, so the listener knows that the store is ready when the first old
    // purchase arrives.
    store().listener->onInitialized();
    co_await reportOrders(false);
}

} // namespace

void StoreService::setAccount(Account account) {
    store().account = std::move(account);
}

void StoreService::initialize(const std::vector<StoreDefinition>& products,
                              Weak<StoreListener> listener) {
    StoreState& state = store();
    state.listener = std::move(listener);
    // Loaded before the loop, which looks up each product's order to fill in its listing.
    state.orders = StandIns::load("store").readArray<StoreOrder>("orders");
    state.listings.clear();
    for (const StoreDefinition& product : products) {
        const Ref<StoreListing> listing = state.listings.set(product.id, makeRef<StoreListing>());
        listing->definition = product;
        // A listing shows its saved receipt at once, before the listener hears anything, and even
        // if the order has expired.
        if (const StoreOrder* order = findOrder(*listing)) {
            showOrder(*listing, *order);
        }
    }
    answerInitialization();
}

Ref<StoreListing> StoreService::findListing(const std::string& id) {
    // Null for an id that is not listed, which reportOrders relies on.
    return store().listings.valueOr(id);
}

void StoreService::initiatePurchase(const Ref<StoreListing>& listing, const std::string& payload) {
    runPurchase(listing, payload);
}

void StoreService::confirmPendingPurchase(const StoreListing& listing) {
    StoreOrder* order = findOrder(listing);
    if (!order) {
        return;
    }
    order->isConfirmed = true;
    // A consumable's order is dropped so that it can be bought again. Other orders stay as the
    // proof of ownership, which restores report and which blocks a second purchase. Do not use
    // `order` after this step.
    if (listing.definition.type == StoreProductType::Consumable) {
        forgetOrder(listing);
    }
    saveOrders();
}

Task<bool> StoreService::restoreTransactions() {
    co_await nextFrame();
    // Only "fail" stops a restore; no sheet is shown for "ask". With nothing to restore the result
    // is still true.
    if (StandIns::answer("store") == "fail") {
        co_return false;
    }
    co_await reportOrders(true);
    co_return true;
}

bool StoreService::isTellingServer() {
    return !store().untold.empty();
}

std::optional<StoreSubscriptionInfo> StoreService::subscriptionInfo(const StoreListing& listing) {
    const StoreOrder* order = findOrder(listing);
    // An expired subscription still gives its details, with isExpired worked out at the time of
    // the call.
    if (!order || listing.definition.type != StoreProductType::Subscription) {
        return std::nullopt;
    }
    return StoreSubscriptionInfo{order->isExpired(), order->isFreeTrial, order->expiryTime};
}
