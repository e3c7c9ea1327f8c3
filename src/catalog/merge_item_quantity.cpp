/*
 * Resolves item names through the catalog, converts amounts to and from JSON, and counts
 * deliveries towards a mixer's request. The derived types handle the shared keys through the base
 * methods and then add their own. The free functions at the end apply the checks of a single
 * requirement to a whole list.
 */
#include "catalog/merge_item_quantity.h"

#include <algorithm>

#include "catalog/items_list.h"
#include "core/json/json.h"

const MergeItem* MergeItemQuantity::item() const {
    return ItemsList::Instance().getItemBySerializationId(mergeItemSerializationId);
}

MergeItemBenefit MergeItemQuantity::toMergeItemBenefit(std::string tableId) const {
    return {*this, std::move(tableId)};
}

JSONObject MergeItemQuantity::toJSON() const {
    return {{"m", mergeItemSerializationId}, {"a", amount}};
}

void MergeItemQuantity::fromJSON(const JSONObject& json) {
    json.read("m", mergeItemSerializationId).read("a", amount);
}

// None of the toJSON methods is virtual, so a call through a MergeItemQuantity reference writes
// only "m" and "a" and loses the table id.
JSONObject MergeItemBenefit::toJSON() const {
    return MergeItemQuantity::toJSON().set("tableId", tableId);
}

void MergeItemBenefit::fromJSON(const JSONObject& json) {
    MergeItemQuantity::fromJSON(json);
    json.read("tableId", tableId);
}

bool MergeItemRequirement::addOneItem() {
    // With an amount of 2, two calls take currentAmount from 0 to 2; the third returns false and
    // changes nothing.
    if (isRequirementComplete()) {
        return false;
    }
    ++currentAmount;
    return true;
}

JSONObject MergeItemRequirement::toJSON() const {
    return MergeItemQuantity::toJSON()
        .set("currentAmount", currentAmount)
        .set("sequenceId", sequenceId);
}

void MergeItemRequirement::fromJSON(const JSONObject& json) {
    MergeItemQuantity::fromJSON(json);
    json.read("currentAmount", currentAmount).read("sequenceId", sequenceId);
}

bool MergeItemRequirement::operator==(const MergeItemRequirement& other) const {
    return MergeItemQuantity::operator==(other) && currentAmount == other.currentAmount;
}

namespace MergeItemRequirementExtensions {

// Ids are compared as stored text. A placeholder is not resolved here, so it does not match the
// item that it stands for.
bool addOneItem(std::vector<MergeItemRequirement>& requirements, const MergeItem& item) {
    const auto found = std::ranges::find(requirements, item.serializeId(),
                                         &MergeItemRequirement::mergeItemSerializationId);
    return found != requirements.end() && found->addOneItem();
}

bool containsAndNoCompleted(const std::vector<MergeItemRequirement>& requirements,
                            std::string_view itemId) {
    const auto found =
        std::ranges::find(requirements, itemId, &MergeItemRequirement::mergeItemSerializationId);
    return found != requirements.end() && !found->isRequirementComplete();
}

// An empty list counts as complete, because all_of is true when there is nothing to test.
bool isRequirementComplete(const std::vector<MergeItemRequirement>& requirements) {
    return std::ranges::all_of(requirements, &MergeItemRequirement::isRequirementComplete);
}

} // namespace MergeItemRequirementExtensions
