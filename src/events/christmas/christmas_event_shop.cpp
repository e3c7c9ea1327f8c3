/*
 * Builds the lollipop shop from the event table and tracks which offers are bought. An offer's
 * index ties it to the player's record: the constructor marks the saved ones, and processRewards
 * grants a new purchase and marks it. ChristmasEventManager spends the price and saves the index
 * before it calls processRewards.
 */
#include "events/christmas/christmas_event_shop.h"

#include "avatar/player_avatar_manager.h"
#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "events/christmas/christmas_event_manager.h"

#include <algorithm>

ChristmasOfferItem::ChristmasOfferItem(int price, int index, ChristmasOfferType offerType,
                                       TransactionBenefit benefit)
    : index(index), price(price), benefit(std::move(benefit)), offerType(offerType) {}

void ChristmasOfferItem::purchase() {
    // Set before the signal, so that listeners already see the offer as bought.
    isPurchased = true;
    signalOnBuy.Invoke();
}

Ref<ITransactionItem> ChristmasOfferItem::rewardToShow() const {
    return BonusGiftExtensions::asTransactionItem(benefit);
}

ChristmasEventShop::ChristmasEventShop(const std::vector<int>& purchasedOffers) {
    // In the order that the pop-up shows them; an index is what the record saves.
    for (const JSONObject& row :
         EventTables::file("christmas").get<std::vector<JSONObject>>("shop")) {
        // Any kind other than Decor becomes Clothes.
        offers.push_back(makeRef<ChristmasOfferItem>(row.getInt("price"), row.getInt("index"),
                                                     row.get<std::string>("kind") == "Decor"
                                                         ? ChristmasOfferType::Decor
                                                         : ChristmasOfferType::Clothes,
                                                     EventTables::benefit(row)));
    }
    for (const int index : purchasedOffers) {
        if (const Ref<ChristmasOfferItem> offer = findByIndex(index)) {
            // The offers were only just made, so nobody listens yet and this signal reaches no
            // one.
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
    // Searches by index, not by position; if two offers shared an index, the first in the table
    // would win.
    const auto found = std::ranges::find_if(
        offers, [index](const Ref<ChristmasOfferItem>& offer) { return offer->index == index; });
    return found == offers.end() ? nullptr : *found;
}

std::vector<Ref<ChristmasOfferItem>>
ChristmasEventShop::offersOfType(ChristmasOfferType type) const {
    std::vector<Ref<ChristmasOfferItem>> ofType;
    // Copies the references and not the offers, so a purchase shows in each list that holds the
    // offer. The shop's order is kept.
    std::ranges::copy_if(
        offers, std::back_inserter(ofType),
        [type](const Ref<ChristmasOfferItem>& offer) { return offer->offerType == type; });
    return ofType;
}
