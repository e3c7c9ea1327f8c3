#pragma once

#include "framework/subjects/subject_context.h"
#include "sales/sale_info.h"

/// The hour-long offer of the VIP subscription, at most once a local day, from level 7 and after
/// a board task of this log-in. It sells each product of the subscription's group.
class VipSaleInfo final : public MultipleSaleInfo {
public:
    static constexpr const char* SALE_ID = "VipSale";
    static constexpr int REQUIRED_LEVEL = 7;

    VipSaleInfo();

    SaleType getSaleType() const override { return SaleType::VipSale; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "VipSaleIcon"; }
    bool canStart() override;
    void onFinish() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
    /// One subscription purchase for each product of the group, in the group's order.
    std::vector<SalePurchaseInfo> getPurchaseInfos() override;

    bool anyBoardTaskCompleted() const { return anyBoardTaskCompleted_; }

private:
    ManualSubjectContext saleContext_;
    std::vector<std::string> subscriptionIds_;
    bool anyBoardTaskCompleted_ = false;
};
