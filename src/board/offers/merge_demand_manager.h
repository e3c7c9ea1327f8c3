#pragma once

#include <array>
#include <optional>

#include "board/discoveries/item_history.h"
#include "board/offers/flash_sale_controller.h"
#include "board/offers/merge_demand.h"
#include "board/rules/merge_table_pricing.h"
#include "framework/patterns/manager.h"

/// Works out what the board tasks still need, and turns that into flash sales.
class MergeDemandManager : public Manager<MergeDemandManager> {
public:
    static constexpr int MIN_LEVEL_FOR_FLASH_SALE = 3;
    static constexpr int MAX_HISTORY_DEPTH_FOR_MIXERS = 2;
    static constexpr int64_t REFRESH_SALE_INTERVAL = 43'200'000;
    static constexpr int64_t OFFER_EXPIRATION_TIME = 43'200'000;
    /// In crystals, for the successive early refreshes of a sale.
    static constexpr std::array refreshSaleSteps{10, 20, 40, 80, 100};

    void init() override;

    /// Cached until the count of some item on that controller's board changes. Empty for null.
    MergeDemand getTasksDemand(const ITaskController* controller, DemandType type);
    MergeDemand getMainTasksDemand();

    /// Without an id; none when there is too little to offer.
    std::optional<MergeStoreOffer> generateNewOffer(const ITaskController& controller);
    /// Saves a main offer whose first unit is free.
    void generateTutorialOffer();

    const Ref<FlashSaleControllerBase>& flashSaleController() const { return flashSale_; }
    /// Both are empty without the "Zodidavid Iveda" event.
    Ref<FlashSaleControllerBase> getZovorozevFlashSaleController();
    Ref<FlashSaleControllerBase> getZovorozevCoinsSaleController();

    std::optional<ItemHistory> getItemHistory(const std::string& historyId) const;
    void updateItemHistory(const ItemHistory& history);

private:
    Ref<ITaskController> getZovorozevTaskController() const;
    std::optional<MergeStoreOffer> createOfferForItems(const MergeItems& items,
                                                       const MergeItems& videoItems,
                                                       const std::string& tableId) const;
    int drawOfferAmount(const MergeItem& item) const;

    MergeTablePricing defaultPricing_;
    OrderedMap<std::string, OrderedMap<DemandType, MergeDemand>> demandCaches_;
    Ref<FlashSaleControllerBase> flashSale_;
    Ref<FlashSaleControllerBase> zovorozevSale_;
    Ref<FlashSaleControllerBase> zovorozevCoinsSale_;
};
