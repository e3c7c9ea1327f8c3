#pragma once

#include "sales/sale_info.h"

/// A day's offer to remove the ads, once a player, shown only by its map button, which opens the
/// remove-ads pop-up.
class DisableAdsSaleInfo final : public SingleSaleInfo {
public:
    static constexpr const char* SALE_ID = "DisableAdsSale";

    SaleType getSaleType() const override { return SaleType::DisableAds; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "TurnOffAdsIcon"; }
    /// Ends the sale once the ads can no longer be removed.
    void init(SubjectContextRef context) override;
    void onFinish() override { finishRecordingEnd(); }
    bool canStart() override;
    /// Opens the remove-ads pop-up only when forced, as by a tap on its button.
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;

private:
    bool isListening_ = false;
};
