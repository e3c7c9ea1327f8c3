#pragma once

#include "sales/sale_info.h"

/// The four packs of the energy sale, from the cheapest up.
class FlashEnergySaleIncrementalData final : public IncrementalSaleStage {
public:
    std::vector<StageInfo> getSaleStageInfos() const override;
    int maxTimesIgnored() const override { return 2; }
};

/// An hour's offer of energy to a player who has none left, once the first starter pack is over.
/// A purchase makes the next one larger, two ignored in a row a step smaller.
class FlashEnergySaleInfo final : public IncrementalSaleInfo<FlashEnergySaleIncrementalData> {
public:
    static constexpr const char* SALE_ID = "FlashEnergySale";

    FlashEnergySaleInfo();

    SaleType getSaleType() const override { return SaleType::EnergySale; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "EnergySaleIcon"; }
    std::optional<SaleLimit> saleLimits() const override;
    void onFinish() override { finishRecordingEnd(); }
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;

private:
    bool canStart(FlashEnergySaleIncrementalData nextStage) override;
};

/// Five minutes' offer to recharge every generator of the board, to a player without energy whose
/// generators wait for their refill.
class RechargeOfferInfo final : public SingleSaleInfo {
public:
    static constexpr const char* SALE_ID = "RechargeOffer";
    static constexpr const char* RC_KEY = "rechargeOffer";
    /// What a purchase grants: one recharge of the board.
    static constexpr const char* RECHARGE_OFFER_BALANCE_PASS = "rechargeOffer";

    RechargeOfferInfo();

    SaleType getSaleType() const override { return SaleType::RechargeOffer; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "RechargeOfferIcon"; }
    void onFinish() override { finishRecordingEnd(); }
    bool canStart() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;

    const int minSessionToOpen;
    /// Hours after a bought run.
    const int cooldownTime;
    const int minUnchargedGenerators;
};
