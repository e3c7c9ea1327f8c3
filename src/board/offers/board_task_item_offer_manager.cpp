/*
 * Keeps the running item offers in the player's saved state and publishes a priced copy of them in
 * activeOffers_. A change to the offers takes one path: copy the saved state, edit the copy and
 * hand it to save, which queues an action and rebuilds the published list. Changes in the active
 * tasks drive refreshItemOffers, which init subscribes. Purchases go by the published list and its
 * prices. The items offered in this session are remembered only in memory.
 */
#include "board/offers/board_task_item_offer_manager.h"

#include "app/config/game_features.h"
#include "app/scenes/main_line.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "board/offers/offer_actions.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/wallet/currency_shortage.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "task_catalog/task_controller.h"

namespace {

constexpr const char* RC_KEY = "boardTaskItemOffers";

int64_t offerDuration() {
    // Only the start of an offer is saved, so a changed duration in the remote config also applies
    // to offers that are already running.
    return MergeItem::minutes(RemoteConfig::getInt(RC_KEY, "offerDurationMinutes", 10));
}

BoardTaskItemOffersState savedState() {
    // Returns a copy; edits to it count for nothing until they go through save.
    return *LocalApi::Instance().currentPlayer()->boardTaskItemOffersState;
}

Ref<IMergeTableController> mainBoard() {
    return MergeTablesManager::Instance().getMainTableController();
}

Ref<ITaskController> mainTasks() {
    return Provided<IMainLine>::get().taskController();
}

const BoardTaskList& activeTasks() {
    return mainTasks()->activeLevelTasks().value();
}

bool needs(const IBoardTask& task, const std::string& itemId) {
    return std::ranges::any_of(task.mergeItems(), [&](const MergeItemQuantity& quantity) {
        return quantity.mergeItemSerializationId == itemId;
    });
}

/// The items that only main tasks need.
OrderedSet<std::string> offerCandidates() {
    OrderedSet<std::string> candidates;
    // The two sets are filled side by side and subtracted at the end, because a task of another
    // type may come before or after the main task that needs the same item. If a main task needs A
    // and B and another type needs B, only A is left.
    OrderedSet<std::string> neededElsewhere;
    for (const Ref<IBoardTask>& task : activeTasks()) {
        const TaskType type = task->getTaskType();
        const bool isSupported = type == TaskType::MainTask || type == TaskType::MainTaskUnlimited;
        for (const MergeItemQuantity& quantity : task->mergeItems()) {
            (isSupported ? candidates : neededElsewhere).insert(quantity.mergeItemSerializationId);
        }
    }
    for (const std::string& itemId : neededElsewhere) {
        candidates.erase(itemId);
    }
    return candidates;
}

/// Whether the item, or another item of a task that needs it, is on offer already.
bool hasOfferInSameTask(const std::string& itemId, const BoardTaskItemOffersState& state) {
    return std::ranges::any_of(state.offers, [&](const BoardTaskItemOffer& offer) {
        // While A is on offer, B is blocked if one active task needs both. An item's own offer is
        // found in the same way, since a candidate is needed by at least one active task.
        return std::ranges::any_of(activeTasks(), [&](const Ref<IBoardTask>& task) {
            return needs(*task, itemId) && needs(*task, offer.itemId);
        });
    });
}

bool tryFinishExpiredOffers(BoardTaskItemOffersState& state) {
    // erase_if returns the number of erased offers, so the result is true when at least one has
    // ended. An offer ends as soon as its full duration has passed.
    return std::erase_if(state.offers, [](const BoardTaskItemOffer& offer) {
        return BackendTime::BackendNow().timeSince(offer.startTime) >= offerDuration();
    });
}

} // namespace

void BoardTaskItemOfferManager::init() {
    if (!GameFeatures::boardTaskItemOffersFeature()) {
        return;
    }
    // A refresh publishes only when it changes something, so offers that were saved earlier have
    // to be published here first.
    rebuildActiveItemOffers();
    mainTasks()->activeLevelTasks().subscribe(LocalApi::ManagersContext(),
                                              weakly(this, [this] { refreshItemOffers(); }));
}

std::optional<BoardTaskItemOfferInfo>
BoardTaskItemOfferManager::findOffer(std::string_view itemId) const {
    const OfferInfos& offers = activeOffers_.value();
    const auto offer = std::ranges::find(offers, itemId, &BoardTaskItemOfferInfo::itemId);
    return offer != offers.end() ? std::optional(*offer) : std::nullopt;
}

void BoardTaskItemOfferManager::refreshItemOffers() {
    // Without a valid time neither the age of an offer nor the start of a new one can be told.
    if (!GameFeatures::boardTaskItemOffersFeature() || !BackendTime::isTimeValid()) {
        return;
    }
    BoardTaskItemOffersState state = savedState();
    // Expired offers go first, so that the places they free under the limit can be filled in the
    // same pass and saved together.
    bool hasChanged = tryFinishExpiredOffers(state);
    for (const std::string& itemId : offerCandidates()) {
        // The |= operator does not short-circuit, so the remaining candidates are still tried
        // after one has started.
        hasChanged |= tryStartItemOffer(itemId, state);
    }
    if (hasChanged) {
        save(std::move(state));
    }
}

bool BoardTaskItemOfferManager::tryStartItemOffer(const std::string& itemId,
                                                  BoardTaskItemOffersState& state) {
    // The state passed in already holds the offers started earlier in the same refresh, so both
    // the limit and the check for a shared task take them into account.
    if (Lists::count(state.offers) >= RemoteConfig::getInt(RC_KEY, "maxOfferInTheSameTime", 3) ||
        !isItemEligibleForOffer(itemId) || hasOfferInSameTask(itemId, state)) {
        return false;
    }
    // Entries are never taken out again, so an item's offer is started at most once per session,
    // even if it expires unsold. Offers that came from the save are not entered and do not count
    // towards the session's limit.
    currentSessionItems_.insert(itemId);
    state.offers.push_back({itemId, BackendTime::BackendNow()});
    return true;
}

bool BoardTaskItemOfferManager::isItemEligibleForOffer(const std::string& itemId) const {
    const MergeItem* item = ItemsList::Instance().getItemBySerializationId(itemId);
    // The item's rarity has to exceed the minimum: with the default of 30, an item of exactly 30
    // is not offered. One copy on the main board is enough to rule an item out.
    return item && mainBoard()->getItemsAmount(itemId) == 0 &&
           item->rarity > RemoteConfig::getFloat(RC_KEY, "minItemRarity", 30) &&
           Lists::count(currentSessionItems_) <
               RemoteConfig::getInt(RC_KEY, "maxOffersPerSession", 5) &&
           !currentSessionItems_.contains(itemId);
}

void BoardTaskItemOfferManager::finishExpiredOffers() {
    BoardTaskItemOffersState state = savedState();
    // Saving only after a real change keeps needless actions out of the queue.
    if (tryFinishExpiredOffers(state)) {
        save(std::move(state));
    }
}

void BoardTaskItemOfferManager::finishItemOffer(const std::string& itemId) {
    BoardTaskItemOffersState state = savedState();
    if (std::erase_if(state.offers, [&](const auto& offer) { return offer.itemId == itemId; })) {
        save(std::move(state));
    }
}

void BoardTaskItemOfferManager::save(BoardTaskItemOffersState state) {
    ApiPendingActions::Instance().addAction(
        makeRef<BoardTaskItemOffersSaveAction>(std::move(state)));
    // The rebuild reads the player's state and not the argument, so it has to follow the action
    // that carries the new state.
    rebuildActiveItemOffers();
}

void BoardTaskItemOfferManager::rebuildActiveItemOffers() {
    const MergeTablePricing& pricing = mainBoard()->mergeRules().pricing;
    OfferInfos infos;
    for (const auto& [itemId, startTime] : savedState().offers) {
        // An offer whose item is not in the catalogue is not shown, but it stays in the saved
        // state until it expires and takes up a place under the limit until then.
        if (const MergeItem* item = ItemsList::Instance().getItemBySerializationId(itemId)) {
            infos.push_back({item->serializeId(), startTime, startTime + offerDuration(),
                             pricing.getPurchaseCrystalsPrice(*item)});
        }
    }
    activeOffers_.setValue(std::move(infos));
}

// The id is taken by value because the coroutine still needs it after the wait, when a caller's
// string might be gone.
Task<bool> BoardTaskItemOfferManager::buyItemOffer(std::string itemId) {
    constexpr RefererCategory CATEGORY = RefererCategory::BoardTaskItemOffer;

    const BoardTaskItemOfferInfo* offer = Lists::findIf(
        activeOffers_.value(), [&](const auto& each) { return each.itemId == itemId; });
    if (!offer) {
        co_return false;
    }
    // The price is copied before the wait, since a rebuild in the meantime replaces the list that
    // the pointer leads into.
    const int price = offer->price;
    if (!co_await Provided<ICurrencyShortage>::get().ensureEnoughCrystals(
            price, {CATEGORY}, mainBoard()->eventInfo())) {
        co_return false;
    }
    const MergeItemBenefit unit{{itemId, 1}, MergeTablesManager::MAIN_TABLE_ID};
    // Nothing is awaited from here on, so the payment, the delivery and the end of the offer
    // follow each other without a gap.
    CrystalsManager::Instance().subtractCrystals("task-item-offer-" + itemId, price, CATEGORY,
                                                 TransactionBenefit::mergeItemBenefit(unit),
                                                 mainBoard()->eventInfo());
    mainBoard()->addItemsToTable({unit}, true);
    finishItemOffer(itemId);
    co_return true;
}
