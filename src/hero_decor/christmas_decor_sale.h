#pragma once

#include "app/events/christmas_event_time.h"
#include "hero_decor/episode_decor_sales.h"
#include "popups/store/payer_offers.h"
#include "sales/multiple_sale_offer.h"

/// A pet for the player's avatar, on tasks 20 and 21 of the avatar's episode.
class ChristmasEventOffer final : public EpisodeDecorOffer {
public:
    static constexpr const char* BALANCE_ID_DECOR = "christmas_event";
    ChristmasEventOffer();
};

/// The cheaper bundles of the Christmas sale, by the player's payments.
struct ChristmasSaleDataLow {
    static PayerOffers create();
};

/// The dearer bundles; the first of them brings the pet.
struct ChristmasDataHigh {
    static PayerOffers create();
};

/// "Holiday Special": while Christmas lasts, a cheaper and a dearer bundle chosen by the player's
/// payments, of which one dearer product also brings a pet for the avatar.
class ChristmasEventSaleInfo final : public MultipleContextualSaleInfo, public DecorSaleHolder {
public:
    static constexpr const char* SALE_ID = "ChristmasEventHeroDecorSale";

    static bool isFeatureEnabled();

    ChristmasEventSaleInfo();

    SaleType getSaleType() const override { return SaleType::ChristmasEventHeroDecorSale; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    /// Until the event ends: below 0 once it is over, when the sale cannot start.
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "ChristmasEventHeroDecorSaleIcon"; }
    bool highPriority() const override { return true; }
    bool canStart() override;
    void onStart() override;
    /// Keeps the bundles chosen at the first start until the next log-in.
    void onFinish() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;

    std::optional<HeroState> customHeroState() const override { return std::nullopt; }
    Ref<WorldTaskController> taskController() const override;
};
