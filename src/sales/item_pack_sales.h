#pragma once

#include "app/story/episode_task_id.h"
#include "economy/payments/product_id.h"
#include "popups/store/payer_offers.h"
#include "sales/sale_info.h"

/// A single-product sale that records its end when it finishes.
class RecordedEndSaleInfo : public SingleSaleInfo {
public:
    void onFinish() override;
};

/// Nine hours of generators, crystals and energy, for a player whom a main board task asks for
/// something that no generator of the board can make. Its generators are the chests that the
/// missing generator comes in.
class GeneratorsPackSaleInfo final : public RecordedEndSaleInfo {
public:
    static constexpr const char* SALE_ID = "GeneratorsPackSale";
    static constexpr int MIN_PLAYER_XP_LEVEL = 5;

    SaleType getSaleType() const override { return SaleType::GeneratorsPackSale; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    int64_t interval() const override;
    std::string buttonTemplateId() const override { return "GeneratorsPackSaleIcon"; }
    bool canStart() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
};

/// The slots packs, one for each payer group.
struct InventorySlotsSaleData {
    static constexpr ProductId::Offer OFFER_1{"p_3", "inventory_slots_offer_1"};
    static constexpr ProductId::Offer OFFER_2{"p_7", "inventory_slots_offer_2"};
    static constexpr ProductId::Offer OFFER_3{"p_15", "inventory_slots_offer_3"};
    static constexpr ProductId::Offer OFFER_4{"p_27", "inventory_slots_offer_4"};
    static constexpr ProductId::Offer OFFER_5{"p_50", "inventory_slots_offer_5"};

    static PayerOffers create();
};

/// Two days of extra inventory slots: first at level 7, and later whenever the main board is full.
/// The slots come as a balance, which the inventory takes when the run ends.
class InventorySlotsSaleInfo final : public RecordedEndSaleInfo {
public:
    /// Spelled so in the stored records.
    static constexpr const char* SALE_ID = "InvenorySlotsOffer";
    static constexpr int64_t TIME_BETWEEN_SALES = 259'200'000;
    static constexpr int LEVEL_TO_TRIGGER_SALE_START = 7;

    InventorySlotsSaleInfo();

    SaleType getSaleType() const override { return SaleType::InventorySlotsOffer; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    int64_t interval() const override { return TIME_BETWEEN_SALES; }
    std::string buttonTemplateId() const override { return "InventorySlotsSaleIcon"; }
    bool canStart() override;
    void onFinish() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
    JSONObject getSaleParameters() override;

private:
    PayerOffers offersSlotsData_;
    DailyDealSaleOffer saleOffer_;
};

NAMED_ENUM(MilestoneSpriteType, Icon = 0);

/// The milestone packs, two for each payer group, taken in turns.
struct MilestoneSaleData {
    static constexpr ProductId::Offer OFFER_1{ProductId::specialMilestoneOffer_1,
                                              "special_milestone_offer_1"};
    static constexpr ProductId::Offer OFFER_2{ProductId::specialMilestoneOffer_2,
                                              "special_milestone_offer_2"};
    static constexpr ProductId::Offer OFFER_3{ProductId::specialMilestoneOffer_3,
                                              "special_milestone_offer_3"};
    static constexpr ProductId::Offer OFFER_4{ProductId::specialMilestoneOffer_4,
                                              "special_milestone_offer_4"};
    static constexpr ProductId::Offer OFFER_5{ProductId::specialMilestoneOffer_5,
                                              "special_milestone_offer_5"};
    static constexpr ProductId::Offer OFFER_6{ProductId::specialMilestoneOffer_6,
                                              "special_milestone_offer_6"};

    static PayerOffers create();
};

/// A day's pack after each milestone of the story, and after every fifteen map tasks once all of
/// them are passed.
class MilestoneSaleInfo final : public RecordedEndSaleInfo {
public:
    static constexpr const char* SALE_ID = "MilestoneSale";
    static constexpr const char* SALE_DATA_KEY = "saleData";
    static constexpr int TASKS_INTERVAL = 15;
    static constexpr int MAX_SPRITES = 1;
    static const EpisodeTaskId REVEAL_TASK_EP2;
    static const EpisodeTaskId SHOES_TASK_EP3;
    static const EpisodeTaskId REVEAL_TASK_EP3;
    static const EpisodeTaskId REVEAL_TASK_EP4;
    static const EpisodeTaskId REVEAL_TASK_EP5;
    static const EpisodeTaskId REVEAL_TASK_EP6;

    /// What the runs so far have offered.
    struct SaleData {
        JSONObject toJSON() const;
        void fromJSON(const JSONObject& json);

        std::vector<EpisodeTaskId> achievedTasks;
        int offerIndex = 0;
        int spriteIndex = 0;
        /// The main line's map tasks done when the record was made or last saved.
        int lastDoneTasks = 0;
        /// The payment total that the offer is priced for.
        int totalCheck = 0;
    };

    MilestoneSaleInfo();

    SaleType getSaleType() const override { return SaleType::MilestoneSale; }
    std::string saleId() const override { return SALE_ID; }
    std::string saleTitle() const override;
    std::optional<PaymentProductId> paymentProductId() const override;
    int64_t duration() const override;
    std::string buttonTemplateId() const override { return "MilestoneSaleIcon"; }
    bool canStart() override;
    void onStart() override;
    void onFinish() override;
    void startSaleRoute(bool force, const Sale& sale, CallbackVoid callback) override;
    JSONObject getSaleParameters() override;

    /// Reads the record from the history, and drops the milestones that it has passed.
    void init(SubjectContextRef context = nullptr) override;
    std::optional<EpisodeTaskId> nextTaskId() const;
    const DailyOffer* getOffer() const;
    /// The milestone icon of this run: "icon-0".
    std::string getSpriteId(MilestoneSpriteType spriteType) const;

    const std::vector<EpisodeTaskId>& requiredTasks() const { return requiredTasks_; }
    const SaleData& saleData() const { return saleData_; }

private:
    PayerOffers offers_;
    std::vector<EpisodeTaskId> requiredTasks_;
    SaleData saleData_;
};
