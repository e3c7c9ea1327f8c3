#pragma once

#include <array>
#include <optional>

#include "app/scenes/in_game_event_info.h"
#include "board/offers/merge_store_offer.h"
#include "framework/subjects/subject.h"

class ITaskController;

/// One flash sale of the store: a few items in limited amounts, replaced every twelve hours or
/// sooner for crystals. The price of that refresh rises with each one and falls again with time.
class FlashSaleControllerBase : public Object {
public:
    FlashSaleControllerBase(Ref<ITaskController> taskController, std::string id);

    const std::string& id() const { return id_; }
    /// Emits at every change of the player, once an offer has been saved.
    const IBehaviorSubjectReadonly<std::optional<MergeStoreOffer>>& lastOffer() const {
        return lastOffer_;
    }
    /// The refresh step, not yet a price.
    const IBehaviorSubjectReadonly<int>& currentRefreshPrice() const { return refreshStep_; }
    int getRefreshSaleCrystalsPrice() const;

    std::optional<MergeStoreOffer> storeOffer() const;
    std::optional<PlayerFlashSaleInfo> flashSaleInfo() const;
    static bool isExpired(const std::optional<MergeStoreOffer>& offer);

    /// Replaces a missing or expired offer, or any when forced. Tells whether it did.
    bool generateOffer(bool force = false);
    /// The early refresh. The caller notes the price first, and takes it only if this succeeds.
    [[nodiscard]] bool refreshSale();
    /// Lowers the refresh step as time passes.
    void updateTime();
    /// Buys one unit of the first slot like the request that has any left. True if that is done
    /// now; the unit of a video slot comes when the video has been watched.
    bool buyOfferItem(RefererCategory category, const MergeOfferItem& request,
                      const CurrentEvent& currentEvent);

protected:
    /// None when there is too little to offer.
    virtual std::optional<MergeStoreOffer> buildOffer() const = 0;
    /// Whether the unit found where to go.
    virtual bool giveUnit(const MergeOfferItem& slot) const = 0;

    Ref<ITaskController> taskController_;

private:
    void onPlayerUpdated();
    void tryToCreateFlashSaleInfo();
    void fulfillSoldItem(const MergeStoreOffer& offer, int index);

    std::string id_;
    BehaviorSubjectRepeat<std::optional<MergeStoreOffer>> lastOffer_;
    BehaviorSubject<int> refreshStep_;
    /// How long after the last refresh the step is back at 0.
    int64_t refreshMaxTime_ = 0;
};

/// Sells what the board tasks are going to need.
class FlashSaleController final : public FlashSaleControllerBase {
public:
    using FlashSaleControllerBase::FlashSaleControllerBase;

private:
    std::optional<MergeStoreOffer> buildOffer() const override;
    bool giveUnit(const MergeOfferItem& slot) const override;
};

/// Sells packs of the "Zodidavid Iveda" event's currency.
class ZovorozevTicketsSaleController final : public FlashSaleControllerBase {
public:
    using FlashSaleControllerBase::FlashSaleControllerBase;

private:
    std::optional<MergeStoreOffer> buildOffer() const override;
    bool giveUnit(const MergeOfferItem& slot) const override;
};
