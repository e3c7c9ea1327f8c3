/*
 * Turns a fixed table of bundles into offers with their store product, contents and badge, leaving
 * out those that cannot be looked up.
 */
#include "popups/store/shop_bundle_offers.h"

#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"

namespace {

struct Bundle {
    ProductId::Offer id;
    CoinsPurchase::Offer badge = CoinsPurchase::Offer::None;
};

// The list is returned in this order, so a new bundle belongs at the place of its price. An entry
// without a badge gets None.
constexpr Bundle BUNDLES[] = {
    {{"p_3", "shop_bundle_1"}},
    {{"p_7", "shop_bundle_2"}},
    {{"p_15", "shop_bundle_3"}, CoinsPurchase::Offer::MostPopular},
    {{"p_27", "shop_bundle_4"}},
    {{"p_50", "shop_bundle_5"}},
    {{"p_100", "shop_bundle_6"}, CoinsPurchase::Offer::BestOffer},
};

} // namespace

std::optional<ShopBundleOffer> ShopBundleOffer::createBundle(const PaymentProductId& id) {
    const auto gift = PricelistManager::Instance().getPurchaseBenefit(id);
    const Ref<InAppProduct> product = ProductId::getInAppProduct(id.productId);
    // The contents come from the price list by the full id, the product from the store by the
    // parent id alone; both are needed.
    if (!gift || !product) {
        return std::nullopt;
    }
    return ShopBundleOffer{product, id.childProductId.value_or(""), *gift};
}

std::vector<ShopBundleOffer> ShopBundleOffers::getShopBundlesList() {
    std::vector<ShopBundleOffer> offers;
    for (const Bundle& bundle : BUNDLES) {
        if (auto offer = ShopBundleOffer::createBundle(bundle.id)) {
            offer->offerValue = bundle.badge;
            offers.push_back(std::move(*offer));
        }
    }
    return offers;
}
