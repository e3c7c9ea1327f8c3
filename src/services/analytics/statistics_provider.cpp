/*
 * Reads required values out of payment reports, throwing when one is missing, and turns the
 * reports into event parameters.
 */
#include "services/analytics/statistics_provider.h"

#include "services/store/native_product.h"

#include <stdexcept>

// The reference points into this report, so it must not outlive it.
const InAppPrice& RealMoneyReport::requirePrice() const {
    if (!price) {
        throw std::invalid_argument("The payment for " + productId + " has no price");
    }
    return *price;
}

std::string RealMoneyReport::requireStoreTransactionId() const {
    // The product is tested first, as the second test goes through it. The report's own
    // transactionId is no substitute here.
    if (!nativeProduct || !nativeProduct->transactionID()) {
        throw std::invalid_argument("The payment for " + productId + " has no store transaction");
    }
    return *nativeProduct->transactionID();
}

StatisticsParameters RealMoneyReport::describe() const {
    StatisticsParameters parameters{{"productId", productId}, {"category", category}};
    if (price) {
        parameters.setString("price", price->amount.toString() + price->currency);
    }
    return parameters;
}

// A currencyKey equal to one of the four fixed keys would overwrite that value.
StatisticsParameters InnerMoneyReport::describe(std::string_view currencyKey) const {
    return {{"productId", productId},
            {"category", category},
            {"price", priceAmount},
            {"quantity", productQuantity},
            {currencyKey, priceCurrencyId}};
}
