/*
 * Signs purchases and checks the proofs that come back, both through signatureOf so that the two
 * sides agree. A proof is split from the front, and its JSON is parsed only once the signature
 * matches.
 */
#include "server/payments/store_receipt.h"

#include "core/codec/crypto.h"
#include "core/json/json.h"
#include "server/secrets.h"

namespace server {
namespace {

/// Takes off the text up to the next separator; all of it when there is none.
std::string_view takeField(std::string_view& text) {
    constexpr std::string_view SEPARATOR = "::";
    const std::string_view field = text.substr(0, text.find(SEPARATOR));
    // Without a separator the field is the whole text, and the minimum keeps the removal within
    // it.
    text.remove_prefix(std::min(field.size() + SEPARATOR.size(), text.size()));
    return field;
}

std::string signatureOf(std::string_view text, std::string_view key) {
    return Crypto::sign(text, key);
}

} // namespace

std::string StoreReceipt::sign(std::string_view purchase, std::string_view storeKey) {
    return signatureOf(purchase, storeKey);
}

std::optional<StoreReceipt> StoreReceipt::verify(std::string_view proof,
                                                 std::string_view storeKey) {
    // The scheme is dropped unread. Only two fields are taken, so a "::" inside the JSON stays
    // intact.
    takeField(proof);
    const std::string_view signature = takeField(proof);
    if (!isSameSecret(signature, signatureOf(proof, storeKey))) {
        return std::nullopt;
    }
    const JSONObject purchase(proof);
    return StoreReceipt{purchase.get<std::string>("orderId"),
                        purchase.get<std::string>("productId"),
                        purchase.get<std::string>("developerPayload")};
}

} // namespace server
