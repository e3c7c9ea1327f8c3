#pragma once

#include <optional>
#include <string>
#include <type_traits>

/// A store product, or a child offer inside one.
struct PaymentProductId {
    std::string productId;
    /// Only an absent id means the product itself; an empty one is looked up like any other.
    std::optional<std::string> childProductId;

    /// "product" or "product:child".
    std::string ToString() const {
        const bool hasChild = childProductId && !childProductId->empty();
        return hasChild ? productId + ":" + *childProductId : productId;
    }

    bool operator==(const PaymentProductId&) const = default;
};

namespace PaymentProductExtensions {

/// What the id grants, or nothing if it is not listed. The price list's `getProductById` and a
/// product's `getChildProduct` give something like a pointer to a record with a `benefit` field.
template <class PriceList>
auto getBenefit(const PriceList& priceList, const PaymentProductId& id) {
    const auto product = priceList.getProductById(id.productId);
    using Benefit = std::optional<std::decay_t<decltype(product->benefit)>>;
    if (!product || !id.childProductId) {
        return product ? Benefit(product->benefit) : std::nullopt;
    }
    const auto child = product->getChildProduct(*id.childProductId);
    return child ? Benefit(child->benefit) : std::nullopt;
}

} // namespace PaymentProductExtensions
