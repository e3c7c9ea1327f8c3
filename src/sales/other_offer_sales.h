#pragma once

#include "app/scenes/in_game_event_info.h"
#include "popups/store/payer_offers.h"
#include "sales/item_pack_sales.h"

/// A day's holiday offer between July 1 and July 5, once a year. Each start also leaves a free gift
/// for the board.
class IndependenceDaySaleInfo final : public RecordedEndSaleInfo {
public:
    static constexpr const char* SALE_ID = "IndependenceDay";
    static constexpr int REQUIRED_PLAYER_LEVEL = 4;
    static constexpr int REQUIRED_SESSIONS_COUNT = 2;
    /// How many gifts wait for the board.
    static constexpr const char* FREE_REWARD_BALANCE = "independence_day_reward_colected";
    static const InGameEventInfo eventInfoOffer;
    static const InGameEventInfo eventInfoFreeReward;

    static bool isFeatureEnabled() { return true; }
    /// On the device's clock.
    static BackendTime getSaleStartMinDate(int year);
    static BackendTime getSaleStartMaxDate(int year);

    SaleType getSaleType() const override { return SaleType::IndependenceDay; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "IndependenceDaySaleIcon"; }
    bool canStart() override;
    void onStart() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
};
