/*
 * Builds one ladder of gifts for each payer group when constructed, and afterwards only answers
 * lookups. The order and kind of the steps and the shared gifts come from the content file, while
 * the ranges of checks and their paid offers come from the table here. A saved check leads to a
 * group, and a step's index leads to its offer.
 */
#include "gift_rush/gift_rush_rewards.h"

#include "app/content/content_file.h"
#include "economy/payments/product_id.h"
#include "economy/rewards/event_tables.h"
#include "platform/base/lists.h"

namespace {

using Type = GiftRushOfferPurchaseType;

// A range of average checks in whole dollars, both ends included, with its two paid offers. The
// ranges must stay without gaps or overlaps: 3 still belongs to the first group, and 4 opens the
// second.
struct Band {
    int minSum;
    std::optional<int> maxSum;
    ProductId::Offer first;
    ProductId::Offer second;
};

// The open-ended last group also holds 28 itself.
constexpr Band BANDS[] = {
    {0, 3, ProductId::GiftRushBand1Offer1, ProductId::GiftRushBand1Offer2},
    {4, 5, ProductId::GiftRushBand2Offer1, ProductId::GiftRushBand2Offer2},
    {6, 6, ProductId::GiftRushBand3Offer1, ProductId::GiftRushBand3Offer2},
    {7, 10, ProductId::GiftRushBand4Offer1, ProductId::GiftRushBand4Offer2},
    {11, 15, ProductId::GiftRushBand5Offer1, ProductId::GiftRushBand5Offer2},
    {16, 20, ProductId::GiftRushBand6Offer1, ProductId::GiftRushBand6Offer2},
    {21, 27, ProductId::GiftRushBand7Offer1, ProductId::GiftRushBand7Offer2},
    {28, std::nullopt, ProductId::GiftRushBand8Offer1, ProductId::GiftRushBand8Offer2},
};

// Both offers of each of the eight groups, 16 ids in all, which the offers need before the ladders
// can be built.
std::vector<PaymentProductId> allOfferIds() {
    std::vector<PaymentProductId> ids;
    for (const Band& band : BANDS) {
        ids.emplace_back(band.first);
        ids.emplace_back(band.second);
    }
    return ids;
}

} // namespace

// The index is checked before the step is read, and the step before its offer. The pointer leads
// into this group's own list and lasts no longer than it.
const DailyOffer* GiftRushPayerGroup::getOfferByDay(int day) const {
    return day >= 0 && day < offersCount() && steps[day] ? &*steps[day] : nullptr;
}

GiftRushRewardsData::GiftRushRewardsData() : offers_(allOfferIds()) {
    // The steps and the gifts are content/events/gift_rush.json's, which the server checks.
    const JSONObject& table = EventTables::file("gift_rush");
    for (const std::string& step : table.readArrayString("steps")) {
        offerPurchaseTypes_.push_back(ContentFile::toEnum<Type>(step));
    }
    // Every group hands out the same free and video gifts.
    const DailyOffer coins = DailyOffer::create(EventTables::benefitAt(table, "freeGift"));
    const DailyOffer energy = DailyOffer::create(EventTables::benefitAt(table, "videoGift"));
    for (const Band& band : BANDS) {
        GiftRushPayerGroup group{{{}, band.minSum, band.maxSum}, {}};
        int paidSteps = 0;
        for (const Type type : offerPurchaseTypes_) {
            if (type == Type::RealMoney) {
                // The first paid step of a ladder takes the group's first offer, and any later one
                // the second, so the content file is expected to name two paid steps.
                group.steps.push_back(offers_.generateOfferByPaymentProductId(
                    paidSteps++ == 0 ? band.first : band.second));
            } else {
                group.steps.emplace_back(type == Type::Free ? coins : energy);
            }
        }
        payerGroups_.push_back(std::move(group));
    }
}

// After the last claim the step equals the count, 7 of 7. `Free` then keeps the purchase and
// reminder checks from taking it for a paid or video step.
GiftRushOfferPurchaseType GiftRushRewardsData::getOfferTypeByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(offerPurchaseTypes_.size())
               ? offerPurchaseTypes_[static_cast<size_t>(index)]
               : Type::Free;
}

// A check of 9 finds the group 7 to 10. The pointer stays good for the life of this object, as the
// groups do not change after construction.
const GiftRushPayerGroup* GiftRushRewardsData::getPayerGroupByPaymentsSum(int sum) const {
    return Lists::findIf(payerGroups_, [sum](const GiftRushPayerGroup& group) {
        return group.band.isBelongToThisGroup(sum);
    });
}
