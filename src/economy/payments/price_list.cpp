/*
 * Parses the backend's price list from JSON and answers lookups by product id. One generic reader
 * turns each product array into a map keyed by id, and the product types fill themselves from
 * their own JSON objects. The lookups at the end read the list that the manager holds at that
 * moment, so they answer 0 until a list has been set.
 */
#include "economy/payments/price_list.h"

#include "core/json/json.h"
#include "platform/base/log.h"

namespace {

// A rejected entry is logged and skipped, so one bad product does not cost the rest of the list.
template <class Product>
OrderedMap<std::string, Product> readProducts(const JSONObject& json, std::string_view key) {
    OrderedMap<std::string, Product> products;
    for (const Product& product : json.get<std::vector<Product>>(key)) {
        if (product.productId.empty() || products.contains(product.productId)) {
            Log::error("wrong purchase");
        } else {
            products.set(product.productId, product);
        }
    }
    return products;
}

} // namespace

// Child "royal_bundle_a" of parent "p_5" gives "p_5.royal_bundle_a".
std::string IGamePurchase::fullProductId() const {
    return parentProductId.empty() ? productId : parentProductId + "." + productId;
}

void ExtraBenefit::fromJSON(const JSONObject& json) {
    json.read("productId", productId).read("benefit", benefit);
}

void Purchase::fromJSON(const JSONObject& json) {
    json.read("productId", productId).read("dollarPrice", dollarPrice).read("benefit", benefit);
    for (ExtraBenefit& child : json.get<std::vector<ExtraBenefit>>("extraBenefits")) {
        // The child's own JSON is read without a parent id, so it is copied in here, after
        // `productId` has been read above. Without it `fullProductId` would return the child's id
        // alone.
        child.parentProductId = productId;
        extraBenefits.set(child.productId, child);
    }
}

JSONObject InnerProduct::toJSON() const {
    return JSONObject()
        .setIfAny("coinsPrice", coinsPrice)
        .setIfAny("crystalsPrice", crystalsPrice)
        .set("benefit", benefit)
        .set("productId", productId);
}

void InnerProduct::fromJSON(const JSONObject& json) {
    json.read("coinsPrice", coinsPrice)
        .read("crystalsPrice", crystalsPrice)
        .read("benefit", benefit)
        .read("productId", productId);
}

void FullPriceList::fromJSON(const JSONObject& json) {
    idsToInnerPurchases_ = readProducts<InnerProduct>(json, "innerProducts");
    idsToPaymentPurchases_ = readProducts<Purchase>(json, "payments");
    json.read("subscriptions", subscriptions_);
}

std::optional<TransactionBenefit>
PricelistManager::getPurchaseBenefit(const PaymentProductId& id) const {
    return PaymentProductExtensions::getBenefit(priceList_, id);
}

// Takes the id of a top-level payment. Child products are not keys of that map, so a child's id
// gives 0 and the parent's must be passed.
int PricelistManager::getDollarPrice(const std::string& productId) const {
    const Purchase* purchase = getProductById(productId);
    return purchase ? purchase->dollarPrice : 0;
}

int PricelistManager::getCrystalsPrice(const std::string& innerProductId) const {
    const InnerProduct* product = priceList_.getInnerPurchaseById(innerProductId);
    return product ? product->crystalsPrice : 0;
}
