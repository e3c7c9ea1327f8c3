/*
 * Builds the purchase records that sales hand out and moves staged sales up or down between runs.
 * A single sale asks for its product once and keeps the record until it finishes. A staged sale
 * takes its step from the history entry of its last run, so that entry must still describe the old
 * run when the step is taken.
 */
#include "sales/sale_info.h"

#include "economy/payments/price_list.h"
#include "economy/payments/product_id.h"
#include "platform/base/log.h"
#include "sales/sale_manager.h"
#include "services/store/subscriptions_core_manager.h"

#include <stdexcept>

SalePurchaseInfo SalePurchaseInfo::product(std::string saleId, std::string offerId,
                                           PaymentProductId paymentProductId) {
    SalePurchaseInfo info{.saleId = std::move(saleId),
                          .offerId = std::move(offerId),
                          .paymentProductId = std::move(paymentProductId),
                          .type = Type::Product};
    if (info.paymentProductId.productId.empty()) {
        // Logged, not thrown: the caller gets a record that still has its sale and offer ids but
        // no product or benefit, and for which isValid() is false.
        Log::exception(
            std::runtime_error("[SalePurchaseInfo] Missing product id for sale: " + info.saleId));
        return info;
    }
    if (info.isValid()) {
        info.concreteProduct = ProductId::getInAppProduct(info.paymentProductId.productId);
        info.purchasableProduct = info.concreteProduct;
        info.saleBenefit = PricelistManager::Instance().getPurchaseBenefit(info.paymentProductId);
    }
    return info;
}

SalePurchaseInfo SalePurchaseInfo::subscription(std::string saleId, std::string offerId,
                                                std::string subscriptionProductId) {
    SalePurchaseInfo info{.saleId = std::move(saleId),
                          .offerId = std::move(offerId),
                          .subscriptionProductId = std::move(subscriptionProductId),
                          .type = Type::Subscription};
    if (info.subscriptionProductId.empty()) {
        Log::exception(std::runtime_error("[SalePurchaseInfo] Missing subscription id for sale: " +
                                          info.saleId));
        return info;
    }
    if (info.isValid()) {
        info.purchasableProduct =
            SubscriptionsCoreManager::Instance().getSubscription(info.subscriptionProductId);
    }
    return info;
}

bool SalePurchaseInfo::isValid() const {
    if (saleId.empty()) {
        return false;
    }
    return !paymentProductId.productId.empty() || !subscriptionProductId.empty();
}

std::vector<SalePurchaseInfo> SingleSaleInfo::getPurchaseInfos() {
    // The first call fixes the list until onFinish clears it, so a change in paymentProductId()
    // meanwhile does not show. A sale without a product still yields one record, with an empty
    // product id.
    if (!purchaseInfos_) {
        purchaseInfos_ = {SalePurchaseInfo::product(
            saleId(), saleId() + "_default", paymentProductId().value_or(PaymentProductId{}))};
    }
    return *purchaseInfos_;
}

void SingleSaleInfo::finishRecordingEnd() {
    // Named with its class to bypass the virtual call: an override of onFinish that calls this
    // method would otherwise call itself without end.
    SingleSaleInfo::onFinish();
    SaleManager::Instance().setSaleFinishedTime(BackendTime::BackendNow(), saleId());
}

void IncrementalSaleStage::incrementStage() {
    // A purchase clears the ignored count even at the last stage, where the stage itself stays
    // put.
    currentIgnored = 0;
    if (currentStage + 1 < static_cast<int>(getSaleStageInfos().size())) {
        ++currentStage;
    }
}

void IncrementalSaleStage::decrementStage() {
    // With maxTimesIgnored() at 3, two unbought runs raise the count to 1 and 2, and the third
    // lowers the stage and clears the count. At stage 0 there is nothing lower, so the count stays
    // at 2.
    if (currentIgnored < maxTimesIgnored() - 1) {
        ++currentIgnored;
    } else if (currentStage >= 1) {
        --currentStage;
        currentIgnored = 0;
    }
}

std::optional<IncrementalSaleStage::StageInfo> IncrementalSaleStage::current() const {
    const std::vector<StageInfo> stages = getSaleStageInfos();
    // The stage may come from stored JSON, and the list may be shorter than it was assumed to be,
    // so the index is checked before use.
    if (currentStage < 0 || currentStage >= static_cast<int>(stages.size())) {
        return std::nullopt;
    }
    return stages[currentStage];
}

std::optional<PaymentProductId> IncrementalSaleStage::paymentProductId() const {
    const std::optional<StageInfo> stage = current();
    return stage ? std::optional(stage->paymentProductId) : std::nullopt;
}

std::optional<std::string> IncrementalSaleStage::title() const {
    const std::optional<StageInfo> stage = current();
    return stage ? std::optional(stage->title) : std::nullopt;
}

JSONObject IncrementalSaleStage::toJSON() const {
    return {{"currentStage", currentStage}, {"currentIgnored", currentIgnored}};
}

void IncrementalSaleStage::fromJSON(const JSONObject& json) {
    json.read("currentStage", currentStage).read("currentIgnored", currentIgnored);
}

// Does not mark the run as counted: a second call with the same history entry moves the stage
// again. Call it once for each start.
void stepAfterLastRun(IncrementalSaleStage& stage, std::string_view saleId) {
    const SaleHistoryInfo* last = SaleManager::getSaleHistoryInfo(saleId);
    if (!last) {
        return;
    }
    if (last->hasSaleBought) {
        stage.incrementStage();
    } else {
        stage.decrementStage();
    }
}

std::optional<JSONObject> savedStage(std::string_view saleId) {
    const SaleHistoryInfo* saved = SaleManager::getSaleHistoryInfo(saleId);
    // A sale that never ran, or a run stored without parameters, gives nothing, and readSavedStage
    // then keeps a fresh stage.
    if (!saved || !saved->customParameters) {
        return std::nullopt;
    }
    return saved->customParameters->getObject("saleStage");
}

std::optional<SalePurchaseInfo> SaleInfoExtensions::getPurchaseInfo(ISaleInfo& saleInfo) {
    if (saleInfo.isMultipleInApps()) {
        Log::exception(std::runtime_error("[" + saleInfo.saleId() +
                                          "] Trying to get one info from multiple in-app"));
    }
    std::vector<SalePurchaseInfo> infos = saleInfo.getPurchaseInfos();
    if (infos.empty()) {
        return std::nullopt;
    }
    // The list is this function's own copy, so moving out of it leaves the sale's kept list whole.
    return std::move(infos.front());
}
