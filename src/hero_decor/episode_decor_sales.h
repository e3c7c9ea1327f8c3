#pragma once

#include "hero_decor/decor_offer.h"
#include "sales/sale_info.h"

/// What sets one episode's decor offer apart from another's.
struct EpisodeDecorOfferValues {
    std::string episodeId;
    /// Task numbers in the episode.
    std::vector<int> triggerTasks;
    std::vector<int> decorTasks;
    int decorId = 0;
    PaymentProductId product;
    std::string balanceId;
    std::string storageId;
    /// The label passed with the grant.
    std::string productId;
    RefererCategory referer = RefererCategory::Unknown;
    InGameEventInfo eventInfo;
    /// Translation keys.
    const char* title = "";
    const char* description = "";
};

/// An offer of one decor variant on a fixed list of an episode's tasks.
class EpisodeDecorOffer : public DecorOffer {
public:
    std::string offerTitle() const override;
    std::string offerDescription() const override;
    std::string episodeId() const override { return values_.episodeId; }
    std::vector<EpisodeTaskId> triggerTasks() const override { return triggerTasks_; }
    std::string storageId() const override { return values_.storageId; }
    const std::vector<EpisodeTaskId>& decorTasks() const override { return decorTasks_; }
    void decorTasks(std::vector<EpisodeTaskId> tasks) override { decorTasks_ = std::move(tasks); }
    const std::vector<DecorVariantData>& decorVariants() const override { return variants_; }
    void decorVariants(std::vector<DecorVariantData> variants) override {
        variants_ = std::move(variants);
    }
    RefererCategory refererCategory() const override { return values_.referer; }
    InGameEventInfo eventInfo() const override { return values_.eventInfo; }
    std::string productId() const override { return values_.productId; }

protected:
    explicit EpisodeDecorOffer(EpisodeDecorOfferValues values);

    void initDecorVariants() override;

private:
    std::vector<EpisodeTaskId> tasksOf(const std::vector<int>& numbers) const;

    EpisodeDecorOfferValues values_;
    std::vector<EpisodeTaskId> triggerTasks_;
    std::vector<EpisodeTaskId> decorTasks_;
    std::vector<DecorVariantData> variants_;
};

/// Zoriv's swimsuit, on task 12 of the side story's first episode.
class RavavizoVidoHeroDecorOfferEpisode1 final : public EpisodeDecorOffer {
public:
    static constexpr const char* BALANCE_ID_DECOR = "ravavizo_vido_ep1_hero_decor";
    RavavizoVidoHeroDecorOfferEpisode1();
};

/// Zoriv's bag, on task 7 of the side story's second episode.
class RavavizoVidoHeroDecorOfferEpisode2 final : public EpisodeDecorOffer {
public:
    static constexpr const char* BALANCE_ID_DECOR = "ravavizo_vido_ep2_hero_decor";
    RavavizoVidoHeroDecorOfferEpisode2();
};

/// The gala dress, on task 20 of the event's first episode.
class ZodidavidIvedaHeroDecorOfferEpisode1 final : public EpisodeDecorOffer {
public:
    static constexpr const char* BALANCE_ID_DECOR = "zodidavid_iveda_ep1_hero_decor";
    ZodidavidIvedaHeroDecorOfferEpisode1();
};

/// The trigger tasks that have started a sale once, kept in its history.
struct SaleData {
    std::vector<EpisodeTaskId> achievedTasks;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// What sets one episode's decor sale apart from another's.
struct EpisodeDecorSaleValues {
    std::string saleId;
    SaleType saleType = SaleType::HeroDecorSale;
    std::string_view featureSwitch;
    /// The line whose episode the offer decorates.
    Ref<WorldTaskController> (*line)() = nullptr;
    const char* title = "";
    int durationHours = 0;
    std::string buttonTemplateId;
    PaymentProductId offer;
    PaymentProductId decorOffer;
};

/// A timed sale of two bundles for an episode of a story line, of which the dearer also gives
/// the hero a new look. It starts after a trigger task that has not started it before.
class EpisodeHeroDecorSaleInfo : public MultipleSaleInfo, public DecorSaleHolder {
public:
    static constexpr const char* OFFER_ID = "offer";
    static constexpr const char* DECOR_OFFER_ID = "decorOffer";
    static constexpr const char* SALE_DATA_KEY = "saleData";

    SaleType getSaleType() const override { return values_.saleType; }
    std::string saleId() const override { return values_.saleId; }
    std::string saleTitle() const override;
    /// The decor bundle's: its purchase ends the running sale.
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return values_.buttonTemplateId; }

    bool canStart() override;
    void onStart() override;
    void onFinish() override;
    JSONObject getSaleParameters() override;
    std::vector<SalePurchaseInfo> getPurchaseInfos() override;
    using ISaleInfo::init;
    /// Reads the achieved tasks back from the sale's history.
    void init();

    std::optional<HeroState> customHeroState() const override { return customHeroState_; }
    Ref<WorldTaskController> taskController() const override { return values_.line(); }

    const SaleData& saleData() const { return saleData_; }

protected:
    EpisodeHeroDecorSaleInfo(EpisodeDecorSaleValues values, Ref<DecorOffer> offer,
                             std::optional<HeroState> customHeroState);

private:
    bool isCurrentEpisode() const;
    bool isAchieved(const EpisodeTaskId& task) const;

    EpisodeDecorSaleValues values_;
    std::optional<HeroState> customHeroState_;
    SaleData saleData_;
};

/// "Cruise Voyage": the swimsuit sale of the side story's first episode.
class RavavizoVidoHeroDecorSaleInfo final : public EpisodeHeroDecorSaleInfo {
public:
    static constexpr const char* SALE_ID = "RavavizoVidoHeroDecorSale";

    static bool isFeatureEnabled();

    RavavizoVidoHeroDecorSaleInfo();

    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
};

/// "Zoriv’s Exhibition": the bag sale of the side story's second episode.
class RavavizoVido2HeroDecorSaleInfo final : public EpisodeHeroDecorSaleInfo {
public:
    static constexpr const char* SALE_ID = "RavavizoVido2HeroDecorSale";

    static bool isFeatureEnabled();

    RavavizoVido2HeroDecorSaleInfo();

    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
};

/// "Gala Style": the dress sale of the event's first episode.
class ZodidavidIvedaHeroDecorSaleInfo final : public EpisodeHeroDecorSaleInfo {
public:
    static constexpr const char* SALE_ID = "ZodidavidIvedaHeroDecorSale";

    static bool isFeatureEnabled();

    ZodidavidIvedaHeroDecorSaleInfo();

    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
};
