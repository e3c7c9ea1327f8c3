/*
 * Stores the boards that the game saves and edits the queue of items waiting for each. The edits
 * find their queue through pendingContentOf and change it inside the record, so nothing is written
 * back afterwards. For a board that the record lacks they do nothing, while a save adds the board.
 */
#include "server/actions/action_table.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::string_view TABLES = "mergeData.mergeTables";

/// The rewards that wait for a stored board; none when the player has no such board.
std::optional<JSONArray> pendingContentOf(const Action& action, const std::string& tableId) {
    const auto saved = findIn(arrayAt(action.player, TABLES), "id", JSONType(tableId));
    return saved ? std::optional(arrayAt(*saved, "table.pendingContent")) : std::nullopt;
}

std::optional<JSONArray> pendingContentOf(const Action& action) {
    return pendingContentOf(action, requireText(action.data, "tableId"));
}

// The server adds rewards of its own, of which the sender of a save may not have heard yet. Every
// check comes before the first change, and the board goes into the record as it came.
void saveTable(Action& action) {
    const JSONObject saved = requireObject(action.data, "mergeTable");
    // Refers to the object inside `saved`, so the queue set below is part of what upsertIn stores.
    JSONObject table = requireObject(saved, "table");
    if (const auto pending = pendingContentOf(action, requireText(saved, "id"))) {
        table.set("pendingContent", *pending);
    }
    // Boards are matched by id; one stored for the first time keeps the queue that came with it.
    upsertIn(arrayAt(action.player, TABLES), "id", saved);
}

void addPendingContent(Action& action) {
    const JSONArray added = requireArray(action.data, "content");
    if (auto pending = pendingContentOf(action)) {
        std::vector<JSONType>& queue = pending->root();
        // The added items keep their order at either end: A, B put before C give A, B, C.
        queue.insert(action.data.getBool("addToFront") ? queue.begin() : queue.end(), added.begin(),
                     added.end());
    }
}

void removePendingContent(Action& action) {
    const JSONType item(requireText(requireObject(action.data, "content"), "item"));
    if (auto pending = pendingContentOf(action)) {
        std::vector<JSONType>& queue = pending->root();
        // Only the item's name is compared, and one match goes: removing A from A, B, A leaves B,
        // A. Without a match the queue stays as it is.
        const auto first = std::ranges::find_if(queue, [&](const JSONType& content) {
            return content.as<JSONObject>()["item"] == item;
        });
        if (first != queue.end()) {
            queue.erase(first);
        }
    }
}

void resetPendingContent(Action& action) {
    if (auto pending = pendingContentOf(action)) {
        pending->root().clear();
    }
}

} // namespace

// A replace row stores one whole value, while an upsert row changes the single list entry with the
// same id.
ActionRows boardRows() {
    return {
        {"merge.table.table-save", Operation::inPlace(saveTable)},
        {"merge.table.add-pending-content", addPendingContent},
        {"merge.table.remove-pending-content", removePendingContent},
        {"merge.table.reset-pending-content", resetPendingContent},
        {"merge.table.know-items-save", replace("mergeData.knownMergeItems", "knownItems")},
        {"merge.free-items.save", replace("mergeData.pendingFreeItems", "pendingFreeItems")},
        {"merge.playerItemsHistory.update",
         upsert("mergeData.playerItemsHistory.itemsHistory", "historyId", "itemHistory")},
        {"merge.store.save-offer", upsert("mergeData.storeOffers", "offerId", "storeOffer")},
        {"merge.flashsale.save", upsert("mergeData.flashSalesInfo", "id", "flashSaleInfo")},
        {"merge.item-offers.save",
         replace("mergeData.boardTaskItemOffersState", "boardTaskItemOffersState")},
        {"merge.train-shipments.save", replace("mergeData.trainShipments", "trainShipments")},
    };
}

} // namespace server
