/*
 * Keeps a bounded list of recent requirements for each mixer and converts it to and from JSON. New
 * entries go to the back and old ones leave from the front, while places are counted from the
 * back.
 */
#include "board/discoveries/item_history.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"
#include "framework/util/linq_extensions.h"
#include "platform/base/lists.h"

void ItemHistory::updateRequiredHistory(const MergeItemRequirement& requirement) {
    requiredItemsHistory.push_back(requirement);
    // With a maxSize of 3, a fourth entry pushes out the oldest. A size of 0 or less empties the
    // list, including the entry just added.
    while (Lists::count(requiredItemsHistory) > std::max(maxSize, 0)) {
        requiredItemsHistory.erase(requiredItemsHistory.begin());
    }
}

int ItemHistory::getPlaceInHistory(const MergeItem& item) const {
    const int count = Lists::count(requiredItemsHistory);
    for (int place = 0; place < count; ++place) {
        // Items are compared by address, so the argument must be the catalog's own object. In the
        // history A, B, A, item A is at place 0 and B at place 1.
        if (requiredItemsHistory[count - 1 - place].item() == &item) {
            return place;
        }
    }
    return -1;
}

JSONObject ItemHistory::toJSON() const {
    return {{"maxSize", maxSize},
            {"historyId", historyId},
            {"requiredItemsHistory", requiredItemsHistory}};
}

void ItemHistory::fromJSON(const JSONObject& json) {
    json.read("maxSize", maxSize)
        .read("historyId", historyId)
        .read("requiredItemsHistory", requiredItemsHistory);
}

const ItemHistory* PlayerItemsHistory::getHistoryById(const std::string& id) const {
    return Lists::findIf(itemsHistory,
                         [&](const ItemHistory& each) { return each.historyId == id; });
}

void PlayerItemsHistory::updateOrCreateHistory(const ItemHistory& history) {
    LinqExtensions::AddOrReplaceById(itemsHistory, history, &ItemHistory::historyId);
}

void PlayerItemsHistory::fromJSON(const JSONObject& json) {
    json.read("itemsHistory", itemsHistory);
}

template class Section<PlayerItemsHistory>;
