#pragma once

#include "sales/sale_info.h"

/// The three sizes of the special merge pack.
class SpecialMergePackIncrementalData final : public IncrementalSaleStage {
public:
    std::vector<StageInfo> getSaleStageInfos() const override;
    int maxTimesIgnored() const override { return 2; }
};

/// Seven minutes' offer of the rare item that the player has just merged, when a task wants its
/// next level and the player holds no other. Its price rises after purchases and falls after
/// ignored runs.
class SpecialMergePackSaleInfo final : public IncrementalSaleInfo<SpecialMergePackIncrementalData> {
public:
    static constexpr const char* SALE_ID = "SpecialMergePack";
    static constexpr const char* OFFER_ITEM_KEY = "OfferItem";
    static constexpr float OFFER_ITEM_MIN_RARITY = 30;
    static constexpr double OFFER_DURATION_MINUTES = 7.0;
    static constexpr double OFFER_INTERVAL_MINUTES = 10.0;

    /// The merged item that the board's step is offering, until a run takes it.
    static std::string pendingOfferItemId;

    /// The item that the sale's history names, if it has offered one.
    static std::optional<std::string> storedOfferItem();

    SpecialMergePackSaleInfo();

    SaleType getSaleType() const override { return SaleType::SpecialMergePackSale; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    int64_t duration() const override;
    int64_t interval() const override;
    std::string buttonTemplateId() const override { return "SpecialMergePackSaleIcon"; }
    void onStart() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
    JSONObject getSaleParameters() override;

    /// The merged item that this run offers.
    std::string offerItemId;

private:
    bool canStart(SpecialMergePackIncrementalData nextStage) override;
};

/// The three sizes of the Christmas goody bag. The size follows the days left of the event, so it
/// never steps.
class ChristmasCurrencyIncrementalData final : public IncrementalSaleStage {
public:
    ChristmasCurrencyIncrementalData() = default;
    explicit ChristmasCurrencyIncrementalData(int startStage) { currentStage = startStage; }

    std::vector<StageInfo> getSaleStageInfos() const override;
    int maxTimesIgnored() const override { return 2; }
    void incrementStage() override {}
    void decrementStage() override {}
};

/// Five minutes' offer of the event's currency in the last three days of the Christmas event, at
/// most once for each log-in.
class ChristmasCurrencySaleInfo final
    : public IncrementalSaleInfo<ChristmasCurrencyIncrementalData> {
public:
    static constexpr const char* SALE_ID = "ChristmasCurrencyOffer";

    /// The bag for the days left of the event: the last day the largest.
    static int stageForDaysLeft(float daysLeft);

    ChristmasCurrencySaleInfo();

    SaleType getSaleType() const override { return SaleType::ChristmasCurrencyOffer; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "ChristmasCurrencyOfferIcon"; }
    bool highPriority() const override { return true; }
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;

    float daysUntilChristmasEndsLeft() const;

    /// Until the first route of this log-in starts.
    bool canShow = true;

private:
    bool canStart(ChristmasCurrencyIncrementalData nextStage) override;
};
