#pragma once

#include "board/offers/board_task_item_offer.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "platform/base/ordered.h"
#include "platform/base/task.h"

/// Offers, for a few minutes and for crystals, a rare item that a main board task needs and that
/// the player has not got. A session lasts as long as this manager.
class BoardTaskItemOfferManager : public Manager<BoardTaskItemOfferManager> {
public:
    using OfferInfos = std::vector<BoardTaskItemOfferInfo>;

    void init() override;

    const IBehaviorSubjectReadonly<OfferInfos>& activeItemOffers() const { return activeOffers_; }

    std::optional<BoardTaskItemOfferInfo> findOffer(std::string_view itemId) const;

    /// Ends the expired offers and starts those that the active tasks call for.
    void refreshItemOffers();
    void finishExpiredOffers();
    void finishItemOffer(const std::string& itemId);
    /// A shortage of crystals opens the store first. Tells whether the item was bought.
    Task<bool> buyItemOffer(std::string itemId);

private:
    bool tryStartItemOffer(const std::string& itemId, BoardTaskItemOffersState& state);
    bool isItemEligibleForOffer(const std::string& itemId) const;
    void save(BoardTaskItemOffersState state);
    void rebuildActiveItemOffers();

    BehaviorSubjectList<BoardTaskItemOfferInfo> activeOffers_;
    OrderedSet<std::string> currentSessionItems_;
};
