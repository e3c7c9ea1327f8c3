#pragma once

#include "economy/payments/payments_manager.h"

/// One of the store's fixed bundles: a child product of the price list.
struct ShopBundleOffer {
    /// Nothing when the price list or the store lacks it.
    static std::optional<ShopBundleOffer> createBundle(const PaymentProductId& id);

    PaymentProductId paymentProductId() const { return {product->id, extraId}; }

    Ref<InAppProduct> product;
    std::string extraId;
    TransactionBenefit gift;
    CoinsPurchase::Offer offerValue = CoinsPurchase::Offer::None;
};

namespace ShopBundleOffers {

/// From the cheapest up, with their badges.
std::vector<ShopBundleOffer> getShopBundlesList();

} // namespace ShopBundleOffers
