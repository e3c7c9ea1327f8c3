/*
 * Tracks which items the player has discovered and hands out items from the safety nets and the
 * backend's grants. Discoveries come in from two sides, the player's record and the items passed
 * to addKnownItems, and both go through learn(). Only the second side queues a save, because what
 * comes from the record is already stored there. Grants are read from the record, put on the main
 * board, and then the shortened list is queued to replace the old one.
 */
#include "board/discoveries/discoveries_manager.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "board/discoveries/discovery_actions.h"
#include "board/discoveries/missing_items.h"
#include "board/items/merge_item_extension.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "platform/base/log.h"

namespace {

constexpr size_t FREE_ITEMS_AT_A_TIME = 3;

/// The record's free items, without those that the catalog does not know.
std::vector<MergeItemQuantity> freeItemEntries() {
    std::vector<MergeItemQuantity> entries =
        LocalApi::Instance().currentPlayer()->pendingFreeItems->items;
    std::erase_if(entries, [](const MergeItemQuantity& entry) { return !entry.item(); });
    return entries;
}

} // namespace

DiscoveriesManager::DiscoveriesManager() : graph_(ItemsList::Instance()) {}

void DiscoveriesManager::init() {
    knownItems_.clear();
    known_.clear();
    LocalApi::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                                weakly(this, [this] { onPlayerUpdated(); }));
}

void DiscoveriesManager::onPlayerUpdated() {
    const Ref<MergePlayer> player = LocalApi::Instance().currentPlayer();
    // Mostly the record holds what our own last save put there, and comparing is cheaper than
    // looking each item up.
    if (player && player->knownMergeItems != knownItems_) {
        // This only adds: an item discovered here that the record does not hold yet stays known.
        // Ids leave the two containers only in init().
        for (const std::string& itemId : player->knownMergeItems) {
            learn(itemId);
        }
    }
}

bool DiscoveriesManager::learn(const std::string& itemId) {
    if (known_.contains(itemId)) {
        return false;
    }
    // The set answers lookups and the vector keeps the order of discovery, so both must change
    // together. The check above keeps the vector free of duplicates.
    known_.insert(itemId);
    knownItems_.push_back(itemId);
    return true;
}

KnownItemState DiscoveriesManager::getKnownState(const MergeItem& item) const {
    if (isKnownItem(item)) {
        return KnownItemState::KnownItem;
    }
    // An unknown mergeable item of level 5 is NextKnownItem if level 4 is known. Where the catalog
    // has no level below, the null check makes it NotKnown.
    const MergeItem* below = ItemsList::Instance().getItem(item.groupId, item.level - 1);
    return item.isMergeable() && below && isKnownItem(*below) ? KnownItemState::NextKnownItem
                                                              : KnownItemState::NotKnown;
}

void DiscoveriesManager::addKnownItems(const MergeItems& items) {
    bool isAnyNew = false;
    for (const MergeItem* item : items) {
        // A null entry is skipped. The compound assignment evaluates learn() for every other item,
        // even after a new one was found; a short-circuiting "or" would leave the later ones
        // unlearned.
        isAnyNew |= item && learn(item->serializeId());
    }
    if (isAnyNew) {
        ApiPendingActions::Instance().addActionLater(
            makeRef<MergeTableKnownItemsSave>(knownItems_));
    }
}

MergeItems DiscoveriesManager::getMissingItemsPrize() {
    MergeItems prize;
    if (!missingItemGivenInSession_ && BackendTime::isTimeValid()) {
        Log::guard([&] { prize = MissingItems::findPrize(); });
        // An empty result leaves the flag unset, so a later call in the same session looks again.
        missingItemGivenInSession_ = !prize.empty();
    }
    return prize;
}

MergeItems DiscoveriesManager::getMissingGeneratorOfferPrizes() const {
    return MissingItems::findOfferPrizes();
}

MergeItems DiscoveriesManager::getFreePendingItems() const {
    MergeItems items;
    for (const MergeItemQuantity& entry : freeItemEntries()) {
        if (items.size() < FREE_ITEMS_AT_A_TIME) {
            items.push_back(entry.item());
        }
    }
    return items;
}

void DiscoveriesManager::giveFreePendingItems() {
    const MergeItems given = getFreePendingItems();
    PendingFreeItems rest{freeItemEntries()};
    // Both lists come from freeItemEntries(), with the same filter and order, so the items given
    // are exactly the front of this one. Of five entries, three are given and the last two remain.
    rest.items.erase(rest.items.begin(), rest.items.begin() + std::ssize(given));

    MergeTablesManager::Instance().getMainTableController()->addItemsToTable(
        MergeItemExtension::toQuantities(given), true);
    ApiPendingActions::Instance().addAction(makeRef<PendingFreeItemsSave>(std::move(rest)));
}
