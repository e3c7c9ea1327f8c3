/*
 * Registers what is sold for money with the store, then answers price questions from the store's
 * products. The price list must be loaded before `init` runs, because the price and title of each
 * product are taken from it once, at registration. Later lookups go to the store and not to the
 * price list.
 */
#include "economy/payments/product_id.h"

#include "app/config/game_features.h"
#include "core/text/plural.h"
#include "core/text/translation.h"
#include "economy/payments/price_list.h"
#include "platform/base/log.h"
#include "services/store/payment_provider.h"
#include "services/store/subscriptions_core_manager.h"

#include <span>

namespace {

/// A crystal pack is listed by what it holds; a price's product carries every offer of that price.
std::string storeTitle(const Purchase& purchase) {
    // A product with 50 crystals and no child products is titled "50 Crystals". One child is
    // enough to make it a "Special Offer", even if its own benefit holds crystals.
    if (purchase.extraBenefits.empty() && purchase.benefit.crystals > 0) {
        return Translation::plural("{count} Crystal", "{count} Crystals",
                                   purchase.benefit.crystals);
    }
    return Translation::_("Special Offer");
}

void initPurchases(PaymentProvider& store, std::span<const ProductId::Id> ids) {
    for (const std::string id : ids) {
        // An id that the price list lacks is logged and left unregistered, and the loop goes on
        // with the others.
        if (const Purchase* purchase = PricelistManager::Instance().getProductById(id)) {
            auto product =
                makeRef<InAppProduct>(InAppPrice::fromDollarPrice(purchase->dollarPrice));
            product->title = storeTitle(*purchase);
            store.addProduct(id, product);
        } else {
            Log::error("InApp price missing in price list {}", id);
        }
    }
}

} // namespace

void ProductId::init() {
    if (!GameFeatures::realMoneyInApps()) {
        return;
    }
    PaymentProvider& store = PaymentProvider::Instance();
    store.configure({.storePrefix = ""});
    initPurchases(store, InApps_Crystals);
    initPurchases(store, InApps_OffersIds);
    SubscriptionsCoreManager::Instance().initSubscriptions(store);
    // Comes last, so that the products and subscriptions are registered before the store starts.
    store.init();
}

Ref<InAppProduct> ProductId::getInAppProduct(const std::string& productId) {
    return PaymentProvider::Instance().getProduct(productId);
}

std::optional<InAppPrice> ProductId::priceById(const std::string& productId) {
    const Ref<InAppProduct> product = getInAppProduct(productId);
    return product ? std::optional(product->price) : std::nullopt;
}

std::optional<InAppPrice> ProductId::priceById(const PaymentProductId& id) {
    return priceById(id.productId);
}
