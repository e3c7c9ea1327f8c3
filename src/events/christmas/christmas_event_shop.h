#pragma once

#include "core/callbacks/signal.h"
#include "economy/rewards/transaction_benefit.h"

#include <vector>

class ITransactionItem;

/// What an offer of the lollipop shop dresses: the avatar, or the avatar's room.
enum class ChristmasOfferType { Clothes = 0, Decor = 1 };

/// One offer of the lollipop shop: clothes or decor of the avatar's episode, for lollipops.
class ChristmasOfferItem final : public Object {
public:
    ChristmasOfferItem(int price, int index, ChristmasOfferType offerType,
                       TransactionBenefit benefit);

    /// Marks it bought and tells its card.
    void purchase();
    /// The first thing that its reward shows; none for an empty one.
    Ref<ITransactionItem> rewardToShow() const;

    bool isPurchased = false;
    SignalVoid signalOnBuy;
    /// What the record saves; not its place in the list.
    int index = 0;
    int price = 0;
    TransactionBenefit benefit;
    ChristmasOfferType offerType = ChristmasOfferType::Clothes;
};

/// The fifteen offers of the lollipop shop, and which of them the player has bought.
class ChristmasEventShop {
public:
    /// Marks the saved indexes bought; an index of no offer is skipped.
    explicit ChristmasEventShop(const std::vector<int>& purchasedOffers = {});

    static DecorId newAvatarDecorId(int taskId, int serverId);
    /// Grants the offer's decors and marks it bought.
    static void processRewards(ChristmasOfferItem& offerItem);
    /// That offer, or null.
    Ref<ChristmasOfferItem> findByIndex(int index) const;
    std::vector<Ref<ChristmasOfferItem>> offersOfType(ChristmasOfferType type) const;

    std::vector<Ref<ChristmasOfferItem>> offers;
};
