/*
 * Holds the state of an item on a board, and copies, compares, saves and loads it. The JSON form
 * is the measure of that state: hasSameState compares it, and fromJSON reads back the keys that
 * toJSON writes. A field that is to be kept therefore belongs in clone, toJSON and fromJSON alike.
 */
#include "board/model/merge_cell_content.h"

#include <algorithm>

#include "catalog/items_list.h"
#include "catalog/merge_produced_items.h"
#include "core/json/json.h"
#include "platform/base/log.h"

namespace {

// Ids start again at 1 with each launch and are not saved, so they cannot link saved data.
int nextId = 1;

} // namespace

float TimeConstraintInfo::getPercents() const {
    const int64_t length = timeTo.timeSince(timeFrom);
    // A span without length counts as finished, which also avoids dividing by zero.
    if (length == 0) {
        return 1;
    }
    const int64_t passed = BackendTime::BackendNow().timeSince(timeFrom);
    return std::clamp(static_cast<float>(passed) / static_cast<float>(length), 0.f, 1.f);
}

MergeCellContent::MergeCellContent(const MergeItem* item) : id(nextId++), item(item) {}

// The catalog's post-processor of items that arrive under a web.
void MergeProducedItems::switchToBlockedItem(MergeCellContent& content) {
    content.blockingLayers = BlockingLayerType::BlockedVisible;
}

bool MergeCellContent::isDefined() const {
    return tag != MergeCellContentTag::None || lastItemRespawn.isTimeSet() ||
           remainingProductionLimit > 0 || remainingItems > 0;
}

bool MergeCellContent::hasSameState(const MergeCellContent& other) const {
    // The items are compared first, so the JSON is built only for equal ones. Negative counts are
    // written as 0, so -1 and 0 match.
    return item == other.item && toJSON() == other.toJSON();
}

Ref<MergeCellContent> MergeCellContent::clone() const {
    Ref<MergeCellContent> copy = makeRef<MergeCellContent>(item);
    copy->requiredItems = requiredItems;
    copy->remainingProductionLimit = remainingProductionLimit;
    copy->remainingItems = remainingItems;
    copy->tag = tag;
    copy->lastItemRespawn = lastItemRespawn;
    copy->blockingLayers = blockingLayers;
    return copy;
}

void MergeCellContent::propagateTime(int64_t diff) {
    // An unset time means that no timer runs, and shifting it would start one.
    if (lastItemRespawn.isTimeSet()) {
        lastItemRespawn = lastItemRespawn + diff;
    }
}

JSONObject MergeCellContent::toJSON() const {
    JSONObject json{{"item", item->serializeId()}};
    if (!requiredItems.empty()) {
        json.set("requiredItems", requiredItems);
    }
    return json.setIfAny("productionLimit", std::max(remainingProductionLimit, 0))
        .setIfAny("remainingItems", std::max(remainingItems, 0))
        .setIfAny("lastRespawn", lastItemRespawn)
        .setIfAny("blockingLayers", blockingLayers)
        .setIfAny("tag", tag);
}

void MergeCellContent::fromJSON(const JSONObject& json) {
    const std::string itemId = json.getString("item", "");
    item = ItemsList::Instance().getItemBySerializationId(itemId);
    if (!item) {
        Log::error("[MergeCellContent] Can't read find {}", itemId);
        // The other fields stay unread, and the null item is what readFromJson filters by.
        return;
    }
    json.read("requiredItems", requiredItems)
        .read("productionLimit", remainingProductionLimit)
        .read("remainingItems", remainingItems)
        .read("lastRespawn", lastItemRespawn)
        .read("blockingLayers", blockingLayers)
        .read("tag", tag);
}

MergeContents MergeCellContent::readFromJson(const JSONArray& array) {
    MergeContents contents = JSONArray::read<MergeCellContent>(array);
    std::erase_if(contents, [](const Ref<MergeCellContent>& content) { return !content->item; });
    return contents;
}
