#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// What the store says it has charged for.
struct StoreReceipt {
    /// Reads "<scheme>::<signature>::<JSON>". Nothing unless the signature is the store's own.
    static std::optional<StoreReceipt> verify(std::string_view proof, std::string_view storeKey);

    std::string orderId;
    std::string storeProductId;
    /// The payment that the game named when it started the purchase.
    std::string paymentId;
};

} // namespace server
