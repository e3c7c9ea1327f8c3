/*
 * Settles which daily offer each offer id of a sale shows, from two stored numbers: the player's
 * payment total and a day count for each offer. getSaleParameters works out both for a new start
 * and, through getOfferBySaleParameters, fills lastOffers_ with the matching choices. Later
 * lookups read that cache first, then the parameters in the sale's history, and with neither they
 * work out new ones. MultipleContextualSaleInfo adds a second cache, the purchase list, which
 * lasts until the sale finishes.
 */
#include "sales/multiple_sale_offer.h"

#include "economy/payments/payer_statistics.h"
#include "platform/base/log.h"
#include "sales/sale_manager.h"

#include <stdexcept>

namespace {

OfferStatus statusIn(const JSONObject& parameters, const std::string& offerId) {
    OfferStatus status;
    if (const std::optional<JSONObject> stored = parameters.getObject(offerId)) {
        status.fromJSON(*stored);
    }
    return status;
}

} // namespace

MultipleSaleOffer::MultipleSaleOffer(std::string saleId,
                                     std::map<std::string, PayerOffers> payerOffers)
    : saleId_(std::move(saleId)), payerOffers_(std::move(payerOffers)) {}

std::vector<SalePurchaseInfo> MultipleSaleOffer::getPurchaseInfos() {
    std::vector<SalePurchaseInfo> infos;
    for (const auto& [offerId, offers] : payerOffers_) {
        infos.push_back(SalePurchaseInfo::product(saleId_, offerId, getPaymentProductId(offerId)));
    }
    return infos;
}

PaymentProductId MultipleSaleOffer::getPaymentProductId(const std::string& offerId) {
    const DailyOffer* offer = getOfferForSale(offerId);
    return offer && offer->productId ? *offer->productId : PaymentProductId{};
}

const DailyOffer* MultipleSaleOffer::getOfferForSale(const std::string& offerId) {
    if (const auto cached = lastOffers_.find(offerId); cached != lastOffers_.end()) {
        return cached->second;
    }
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(saleId_);
    if (entry && entry->customParameters) {
        return getOfferBySaleParameters(offerId, *entry->customParameters);
    }
    return getOfferBySaleParameters(offerId, getSaleParameters());
}

const DailyOffer* MultipleSaleOffer::getOfferBySaleParameters(const std::string& offerId,
                                                              const JSONObject& parameters) {
    const auto offers = payerOffers_.find(offerId);
    if (offers == payerOffers_.end()) {
        throw std::invalid_argument(offerId + " not exist");
    }
    // Both the day and the payment total come from the given parameters, not from current
    // statistics, so a payment made during a run does not move the player to another group's
    // offer.
    const int day = statusIn(parameters, offerId).offerVariant;
    const PayerGroup* group =
        offers->second.getPayerGroupByPaymentsSum(parameters.getInt(TOTAL_CHECK_PARAMETER));
    const DailyOffer* offer = group ? group->getOfferByDay(day) : nullptr;
    if (!offer) {
        offer = offers->second.getAnyOffer();
    }
    lastOffers_[offerId] = offer;
    return offer;
}

JSONObject MultipleSaleOffer::getSaleParameters() {
    const int total = PayerStatistics::getTotalCheck();
    const SaleHistoryInfo* entry = SaleManager::getSaleHistoryInfo(saleId_);
    JSONObject parameters{{TOTAL_CHECK_PARAMETER, total}};
    for (const auto& [offerId, offers] : payerOffers_) {
        OfferStatus status;
        // A stored day of 2 becomes 3; if the player's group has no offer for day 3, the status
        // goes back to its default. Each call counts from the history, not from its own last
        // result.
        if (entry) {
            status = statusIn(entry->customParameters.value_or(JSONObject()), offerId);
            ++status.offerVariant;
        }
        const PayerGroup* group = offers.getPayerGroupByPaymentsSum(total);
        // Past the last day, or without a group for the player, the offer starts over.
        if (!group || !group->getOfferByDay(status.offerVariant)) {
            status = OfferStatus();
        }
        parameters.set(offerId, status);
    }
    // Called for its effect on lastOffers_: without it, lookups would go on returning the previous
    // run's offers.
    for (const auto& [offerId, offers] : payerOffers_) {
        getOfferBySaleParameters(offerId, parameters);
    }
    return parameters;
}

MultipleContextualSaleInfo::MultipleContextualSaleInfo(
    std::string saleId, std::map<std::string, PayerOffers> offersData)
    : multipleSaleOffer_(saleId, std::move(offersData)), saleId_(std::move(saleId)) {}

std::vector<SalePurchaseInfo> MultipleContextualSaleInfo::getPurchaseInfos() {
    if (!purchaseInfos_) {
        purchaseInfos_ = multipleSaleOffer_.getPurchaseInfos();
    }
    return *purchaseInfos_;
}
