/*
 * Builds tables of offers from price list products and picks one by how much the player has paid.
 * A table first receives its full list of ids, from which the offers of each group are generated
 * before the group is added. Lookups then go in two steps, from a payments total to a group and
 * from a position to an offer in it. Sales use the same path, keeping the total and the position
 * in their parameters so that the choice can be repeated later.
 */
#include "popups/store/payer_offers.h"

#include "core/json/json.h"
#include "economy/payments/payer_statistics.h"
#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"

#include <fmt/core.h>

namespace {

constexpr std::string_view TOTAL_CHECK_PARAMETER = "totalCheck";
constexpr std::string_view OFFER_VARIANT_PARAMETER = "variant";

} // namespace

std::optional<DailyOffer> DailyOffer::create(const PaymentProductId& id) {
    const auto benefit = PricelistManager::Instance().getPurchaseBenefit(id);
    return benefit ? std::optional(DailyOffer{*benefit, id}) : std::nullopt;
}

Ref<InAppProduct> DailyOffer::getProduct() const {
    // Only the parent product id is looked up, so offers that differ just in their child id share
    // one store product and one price.
    return productId ? ProductId::getInAppProduct(productId->productId) : nullptr;
}

std::string DailyOffer::getPrice() const {
    const Ref<InAppProduct> product = getProduct();
    return product ? product->price.ToString() : "";
}

const DailyOffer* PayerGroup::getOfferByDay(int day) const {
    return day >= 0 && day < offersCount() ? &offers[day] : nullptr;
}

bool PayerGroup::isBelongToThisGroup(int sum) const {
    // Without an upper limit the sum is compared with itself, which holds for any value: in a
    // group of 70 and up, 500 is checked as 500 <= 500.
    return sum >= minPurchasesSum && sum <= maxPurchasesSum.value_or(sum);
}

std::string PayerGroup::ToString() const {
    return maxPurchasesSum ? fmt::format("{} - {}", minPurchasesSum, *maxPurchasesSum)
                           : fmt::format("{}+", minPurchasesSum);
}

PayerOffers::PayerOffers(std::vector<PaymentProductId> offersIds)
    : offersIds_(std::move(offersIds)) {
    validatePurchases();
}

void PayerOffers::validatePurchases() const {
    for (const PaymentProductId& id : offersIds_) {
        if (!DailyOffer::create(id)) {
            Log::error("[Caught] Purchase is missing {}", id.ToString());
        }
    }
}

std::vector<DailyOffer>
PayerOffers::generateOffersByIds(const std::vector<PaymentProductId>& ids) const {
    std::vector<DailyOffer> offers;
    // Walks the table's ids and not the requested ones, so the result keeps the table's order, a
    // repeated request adds nothing, and ids outside the table are ignored.
    for (const PaymentProductId& id : offersIds_) {
        if (const auto offer = Lists::contains(ids, id) ? DailyOffer::create(id) : std::nullopt) {
            offers.push_back(*offer);
        }
    }
    return offers;
}

std::optional<DailyOffer>
PayerOffers::generateOfferByPaymentProductId(const PaymentProductId& id) const {
    return Lists::contains(offersIds_, id) ? DailyOffer::create(id) : std::nullopt;
}

const PayerGroup* PayerOffers::getPayerGroupByPaymentsSum(int sum) const {
    return Lists::findIf(payerGroups_,
                         [sum](const PayerGroup& group) { return group.isBelongToThisGroup(sum); });
}

const DailyOffer* PayerOffers::getAnyOffer() const {
    for (const PayerGroup& group : payerGroups_) {
        // A group can be empty when the price list lacks all of its products. The returned pointer
        // refers into the table, so adding a group afterwards may invalidate it.
        if (!group.offers.empty()) {
            return &group.offers.front();
        }
    }
    Log::error("[Caught] no offers found");
    return nullptr;
}

JSONObject
DailyDealSaleOffer::getSaleParameters(const std::optional<JSONObject>& lastParameters) const {
    const int totalCheck = PayerStatistics::getTotalCheck();
    // The position carries on from the last run even if the player has since moved to another
    // group. In a group of five offers, a last variant of 3 gives 4, and 4 gives 5, which finds
    // nothing and wraps to 0.
    const int next = lastParameters ? lastParameters->getInt(OFFER_VARIANT_PARAMETER) + 1 : 0;
    return {{TOTAL_CHECK_PARAMETER, totalCheck},
            {OFFER_VARIANT_PARAMETER, findOffer(totalCheck, next) ? next : 0}};
}

const DailyOffer* DailyDealSaleOffer::getOfferBySaleParameters(const JSONObject& parameters) const {
    // Takes the total saved with the run, so payments made while the sale is on do not change its
    // offer.
    const DailyOffer* offer = findOffer(parameters.getInt(TOTAL_CHECK_PARAMETER),
                                        parameters.getInt(OFFER_VARIANT_PARAMETER));
    return offer ? offer : offers_.getAnyOffer();
}

const DailyOffer* DailyDealSaleOffer::findOffer(int totalCheck, int variant) const {
    const PayerGroup* group = offers_.getPayerGroupByPaymentsSum(totalCheck);
    return group ? group->getOfferByDay(variant) : nullptr;
}
