#include "events/christmas/christmas_event_shop.h"

#include "avatar/player_avatar_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "events/christmas/christmas_event_manager.h"

#include <algorithm>

namespace {

struct OfferRow {
    int price;
    int index;
    ChristmasOfferType type;
    int taskId;
    std::vector<int> serverIds;
};

/// The shop's offers, in the order the pop-up shows them. The indexes 5 and 15 are not used.
std::vector<OfferRow> offerTable() {
    using enum ChristmasOfferType;
    return {
        {10, 0, Clothes, 2, {66, 61, 62, 63, 64, 60}},
        {50, 1, Clothes, 18, {12}},
        {60, 2, Clothes, 19, {12}},
        {80, 3, Clothes, 5, {54, 55, 56, 57, 58, 59, 66, 67}},
        {90, 4, Clothes, 15, {36, 37, 38, 39}},
        {110, 9, Clothes, 8, {36, 37, 38, 39}},
        {130, 10, Clothes, 11, {17}},
        {140, 7, Clothes, 6, {36, 37, 38, 39}},
        {180, 6, Clothes, 10, {40, 41, 42, 43}},
        {250, 8, Clothes, 16, {13}},
        {100, 11, Decor, 23, {15}},
        {120, 12, Decor, 22, {15}},
        {130, 16, Decor, 27, {15}},
        {140, 13, Decor, 24, {15}},
        {170, 14, Decor, 25, {15}},
    };
}

} // namespace

ChristmasOfferItem::ChristmasOfferItem(int price, int index, ChristmasOfferType offerType,
                                       TransactionBenefit benefit)
    : index(index), price(price), benefit(std::move(benefit)), offerType(offerType) {}

void ChristmasOfferItem::purchase() {
    isPurchased = true;
    signalOnBuy.Invoke();
}

Ref<ITransactionItem> ChristmasOfferItem::rewardToShow() const {
    return BonusGiftExtensions::asTransactionItem(benefit);
}

ChristmasEventShop::ChristmasEventShop(const std::vector<int>& purchasedOffers) {
    for (const OfferRow& row : offerTable()) {
        std::vector<DecorId> decors;
        for (const int serverId : row.serverIds) {
            decors.push_back(newAvatarDecorId(row.taskId, serverId));
        }
        offers.push_back(makeRef<ChristmasOfferItem>(row.price, row.index, row.type,
                                                     TransactionBenefit::taskDecorBenefit(decors)));
    }
    for (const int index : purchasedOffers) {
        if (const Ref<ChristmasOfferItem> offer = findByIndex(index)) {
            offer->purchase();
        }
    }
}

DecorId ChristmasEventShop::newAvatarDecorId(int taskId, int serverId) {
    return {.taskId = taskId,
            .worldId = std::string(PlayerAvatarManager::avatarEpisodeId()),
            .serverId = serverId};
}

void ChristmasEventShop::processRewards(ChristmasOfferItem& offerItem) {
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::Standalone, offerItem.benefit, RefererCategory::ChristmasEvent,
        ChristmasEventManager::eventInfo(), "");
    offerItem.purchase();
}

Ref<ChristmasOfferItem> ChristmasEventShop::findByIndex(int index) const {
    const auto found = std::ranges::find_if(
        offers, [index](const Ref<ChristmasOfferItem>& offer) { return offer->index == index; });
    return found == offers.end() ? nullptr : *found;
}

std::vector<Ref<ChristmasOfferItem>>
ChristmasEventShop::offersOfType(ChristmasOfferType type) const {
    std::vector<Ref<ChristmasOfferItem>> ofType;
    std::ranges::copy_if(
        offers, std::back_inserter(ofType),
        [type](const Ref<ChristmasOfferItem>& offer) { return offer->offerType == type; });
    return ofType;
}
