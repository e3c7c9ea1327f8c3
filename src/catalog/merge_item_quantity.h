#pragma once

#include <string>
#include <string_view>
#include <vector>

class JSONObject;
struct MergeItem;
struct MergeItemBenefit;

/// An item and an amount: the form in which tasks, rewards and offers name items.
struct MergeItemQuantity {
    /// An item id, or a placeholder that the catalog resolves to one.
    std::string mergeItemSerializationId;
    int amount = 0;

    /// The catalog's item, or null. Looked up on every call, as a placeholder may change meaning.
    const MergeItem* item() const;
    MergeItemBenefit toMergeItemBenefit(std::string tableId) const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const MergeItemQuantity&) const = default;
};

/// Items of a reward, addressed to the board that receives them.
struct MergeItemBenefit : MergeItemQuantity {
    std::string tableId;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const MergeItemBenefit&) const = default;
};

/// One item that a mixer asks for, and how much of it has been delivered.
struct MergeItemRequirement : MergeItemQuantity {
    int currentAmount = 0;
    /// The number of the mixer's request that this belongs to.
    int sequenceId = 0;

    bool isRequirementComplete() const { return currentAmount >= amount; }
    /// Delivers one item; false when nothing more is needed.
    bool addOneItem();

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    /// The sequence number is not compared.
    bool operator==(const MergeItemRequirement& other) const;
};

/// Questions about a mixer's whole request. Only the first requirement of an item counts.
namespace MergeItemRequirementExtensions {

bool addOneItem(std::vector<MergeItemRequirement>& requirements, const MergeItem& item);
bool containsAndNoCompleted(const std::vector<MergeItemRequirement>& requirements,
                            std::string_view itemId);
bool isRequirementComplete(const std::vector<MergeItemRequirement>& requirements);

} // namespace MergeItemRequirementExtensions
