#pragma once

#include "platform/base/named_enum.h"
#include "popups/store/payer_offers.h"

#include <vector>

/// How a step of the ladder is claimed.
NAMED_ENUM(GiftRushOfferPurchaseType, Free, RealMoney, RewardedVideo);

/// One payer group's ladder of Gift Rush. A paid step that the price list lacks keeps its place
/// with no offer, so that every ladder has the same seven steps.
struct GiftRushPayerGroup {
    int offersCount() const { return static_cast<int>(steps.size()); }
    /// Null past the end, and for a paid step that the price list lacks.
    const DailyOffer* getOfferByDay(int day) const;
    std::string ToString() const { return band.ToString(); }

    /// The range of checks; its own offers are left empty.
    PayerGroup band;
    std::vector<std::optional<DailyOffer>> steps;
};

/// Gift Rush's seven steps for each of the eight payer groups: free gifts of coins, gifts of
/// unlimited energy for a video, and two real-money offers priced by what the player usually pays.
class GiftRushRewardsData {
public:
    /// Needs the price list.
    GiftRushRewardsData();

    /// Past the end, `Free`.
    GiftRushOfferPurchaseType getOfferTypeByIndex(int index) const;
    /// Null when no group holds the sum.
    const GiftRushPayerGroup* getPayerGroupByPaymentsSum(int sum) const;
    const std::vector<GiftRushPayerGroup>& getAllPayersGroup() const { return payerGroups_; }

private:
    std::vector<GiftRushOfferPurchaseType> offerPurchaseTypes_;
    PayerOffers offers_;
    std::vector<GiftRushPayerGroup> payerGroups_;
};
