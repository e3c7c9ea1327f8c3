#pragma once

#include "app/scenes/in_game_event_info.h"
#include "popups/store/payer_offers.h"
#include "sales/item_pack_sales.h"

/// The tournament's offers, by payer group.
PayerOffers tournamentSaleData();

/// An offer that lasts until the weekend tournament ends, bought at most once in each tournament.
class TournamentSaleInfo final : public RecordedEndSaleInfo {
public:
    static constexpr const char* SALE_ID = "TournamentSale";
    static const InGameEventInfo tournamentEventInfo;

    TournamentSaleInfo();

    SaleType getSaleType() const override { return SaleType::TournamentSale; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "TournamentSaleIcon"; }
    bool canStart() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
    JSONObject getSaleParameters() override;

private:
    DailyDealSaleOffer saleOffer_;
};
