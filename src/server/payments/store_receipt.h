#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The setting of config/server.json that signs the store's receipts.
inline constexpr std::string_view STORE_RECEIPT_KEY = "storeReceiptKey";

/// What the store says it has charged for.
struct StoreReceipt {
    /// Reads "<scheme>::<signature>::<JSON>". Nothing unless the signature is the store's own.
    static std::optional<StoreReceipt> verify(std::string_view proof, std::string_view storeKey);
    /// The store's signature of the purchase's JSON, as `verify` expects it.
    static std::string sign(std::string_view purchase, std::string_view storeKey);

    std::string orderId;
    std::string storeProductId;
    /// The payment that the game named when it started the purchase.
    std::string paymentId;
};

} // namespace server
