#pragma once

#include "app/story/episode_task_id.h"
#include "sales/sale_info.h"

/// The three starter packs, offered to new players as a chain: the first once, the second once to
/// those who let the first go, the third every week to those who never paid. None ends by itself:
/// its route offers a last chance after its end.
class StarterPackSaleInfo : public SingleSaleInfo {
public:
    int64_t interval() const override { return 0; }
    bool shouldFinishOnExpire() const override { return false; }
    void onFinish() override { finishRecordingEnd(); }
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
};

class NewStarterPackSaleInfo final : public StarterPackSaleInfo {
public:
    static constexpr const char* SALE_ID = "NewStarterPack";
    /// Once its heroine has her new clothes.
    static const EpisodeTaskId HERO_CLOTHES_TASK;

    SaleType getSaleType() const override { return SaleType::NewStarterPack; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "StarterPackIcon"; }
    bool canStart() override;
};

class SuperStarterPackSaleInfo final : public StarterPackSaleInfo {
public:
    static constexpr const char* SALE_ID = "SuperStarterPack";
    static constexpr int64_t INTERVAL_AFTER_SIMPLE_STARTER_PACK = 43'200'000;

    SaleType getSaleType() const override { return SaleType::StarterPack; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "SuperStarterPackIcon"; }
    bool canStart() override;
};

class UltimateValueDealInfo final : public StarterPackSaleInfo {
public:
    static constexpr const char* SALE_ID = "UltimateValueDeal";
    static constexpr int64_t TIME_SINCE_STARTED_PLAYING = 432'000'000;

    SaleType getSaleType() const override { return SaleType::StarterPack; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    int64_t interval() const override;
    std::string buttonTemplateId() const override { return "UltimateValueDealIcon"; }
    std::optional<SaleLimit> saleLimits() const override;
    bool canStart() override;
};
