#pragma once

#include "platform/base/callback.h"
#include "platform/base/decimal.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"
#include "platform/stand_ins/store_listener.h"

enum class StoreProductType { Consumable, NonConsumable, Subscription };

/// A product that the game asks the store for. A real store has prices and periods of its own;
/// this one believes what it is told.
struct StoreDefinition {
    std::string id;
    /// What the store's sheet names it; the id where empty.
    std::string title;
    StoreProductType type = StoreProductType::Consumable;
    Decimal price;
    std::string currency;
    std::int64_t periodMs = 0;
    std::int64_t trialMs = 0;
};

/// A product of the store, with its latest purchase.
struct StoreListing : Object {
    StoreDefinition definition;
    bool availableToPurchase = true;
    std::optional<std::string> receipt;
    std::optional<std::string> transactionId;
};

struct StoreSubscriptionInfo {
    bool isExpired = false;
    bool isFreeTrial = false;
    std::int64_t expiryTime = 0;
};

/// Stands in for the phone's store. It charges no money, and keeps every purchase, across restarts,
/// until the game confirms it.
namespace StoreService {

inline constexpr std::string_view NAME = "TestStore";

struct Account {
    /// The address of the store's home, which charges and signs the receipts: the game's server
    /// plays it, and the key that signs stays there.
    std::string homeUrl;
    /// The store's line to the game's server, over which it reports a subscription: true once
    /// the server has heard of it. The game hears of the purchase once the first try has ended,
    /// and the store tries again every ten seconds, also after a restart, until the server has.
    Callback<Task<bool>(Ref<StoreListing>)> notifyOfSubscription;
    /// The player's token at the game's server, which the store's home asks for, as the server
    /// does for every call.
    Callback<std::string()> accessToken;
};

void setAccount(Account account);
/// While a subscription waits for the server to hear of it.
bool isTellingServer();

/// Answers in the next frame, and then reports every purchase that is not confirmed.
void initialize(const std::vector<StoreDefinition>& products, Weak<StoreListener> listener);
Ref<StoreListing> findListing(const std::string& id);

/// `payload` comes back in the receipt.
void initiatePurchase(const Ref<StoreListing>& listing, const std::string& payload);
void confirmPendingPurchase(const StoreListing& listing);
/// Reports all that the player owns, confirmed or not.
Task<bool> restoreTransactions();
/// Nothing for a product that is no subscription, or was never bought.
std::optional<StoreSubscriptionInfo> subscriptionInfo(const StoreListing& listing);

} // namespace StoreService
