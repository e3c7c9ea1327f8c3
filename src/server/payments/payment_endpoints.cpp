/*
 * Takes a purchase through two steps: createPayment stores an unpaid row with its benefit, and
 * paymentStatus later matches a signed receipt to that row and grants it. The row's id ties the
 * steps together, coming back as the receipt's paymentId. Both run the same grant, first on clones
 * as a trial, then on the real player.
 */
#include "server/payments/payment_endpoints.h"

#include "server/actions/benefits.h"
#include "server/payments/product_benefit.h"
#include "server/payments/store_receipt.h"
#include "server/settings.h"
#include "server/storage/storage.h"

namespace server {
namespace {

struct StoredPayment {
    JSONObject info;
    /// The store's order that paid for it; empty while it is unpaid.
    std::string orderId;
};

int dollarPriceOf(const Call& call, const std::string& productId) {
    const auto product = findIn(call.settings.priceList.get<JSONArray>("payments"), "productId",
                                JSONType(productId));
    if (!product) {
        throw Refusal("No such product");
    }
    return product->getInt("dollarPrice");
}

// Matches the player as well as the id, so another player's payment is as absent as an unknown
// one.
std::optional<StoredPayment> findPayment(const Call& call, const std::string& paymentId) {
    const auto rows =
        call.database.query("SELECT info, store_order FROM payments WHERE id = ? AND player = ?",
                            {paymentId, call.player.get<std::string>("id")});
    if (rows.empty()) {
        return std::nullopt;
    }
    return StoredPayment{JSONObject(rows[0][0]), rows[0][1]};
}

// Changes the objects it is handed, so info ends up with the benefit as granted. The bonus is
// checked again because two payments can be created with it before either is granted; the second
// then loses it.
void grant(const Settings& settings, JSONObject player, JSONObject info) {
    const JSONObject benefit = withoutUndueBonus(settings, info, player);
    info.set("benefit", benefit);
    grantBenefit(player, benefit, info.get<std::string>("transactionId"));
    depositExtraEnergy(player, benefit);

    // Noted last: withoutUndueBonus searches these transactions, so a payment noted earlier would
    // rule out its own bonus.
    JSONObject brief = info.clone();
    brief.remove("benefit");
    arrayAt(player, "coreData.transactions").Add(brief);
}

} // namespace

JSONObject createPayment(Call& call) {
    const JSONObject request = requireObject(call.data, "paymentRequest");
    const std::string storeProductId = requireText(request, "storeProductId");
    const std::string id = Guid::random().toString();
    const JSONObject info{
        {"transactionId", id},
        {"storeProductId", storeProductId},
        {"gameProductId", requireText(request, "gameProductId")},
        {"variationId", request.getString("variationId")},
        {"paymentDate", call.now},
        {"dollarPrice", dollarPriceOf(call, storeProductId)},
        {"sandbox", false},
        {"benefit", benefitOfRequest(call.settings, request, call.player)},
    };
    // A trial on a copy: what cannot be granted is refused now, before anything is charged.
    grant(call.settings, call.player.clone(), info.clone());

    call.database.change("INSERT INTO payments (id, player, info) VALUES (?, ?, ?)",
                         {id, call.player.get<std::string>("id"), info.ToString()});
    return {{"paymentInfo", info}};
}

JSONObject paymentStatus(Call& call) {
    const JSONObject unpaid{{"paid", false}};
    const auto receipt = StoreReceipt::verify(call.data.get<std::string>("transactionId"),
                                              call.settings.secret(STORE_RECEIPT_KEY));
    auto payment = receipt ? findPayment(call, receipt->paymentId) : std::nullopt;
    // A failed receipt leaves payment empty too, so the first test also guards the reads of
    // receipt. An empty order id, once stored, would still read as unpaid and let the payment be
    // granted again.
    if (!payment || receipt->orderId.empty() ||
        payment->info.get<std::string>("storeProductId") != receipt->storeProductId) {
        return unpaid;
    }

    // If order A settled the payment, A gets the stored answer again without a grant, while order
    // B counts as unpaid.
    if (payment->orderId.empty()) {
        grant(call.settings, call.player, payment->info.set("paymentDate", call.now));
        call.database.change("UPDATE payments SET store_order = ?, info = ? WHERE id = ?",
                             {receipt->orderId, payment->info.ToString(), receipt->paymentId});
    } else if (payment->orderId != receipt->orderId) {
        return unpaid;
    }
    return {{"paid", true}, {"paymentInfo", payment->info}};
}

} // namespace server
