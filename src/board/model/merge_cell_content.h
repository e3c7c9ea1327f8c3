#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "catalog/merge_item_quantity.h"
#include "framework/time/backend_time.h"
#include "platform/base/object.h"

class JSONArray;

/// What covers a content. The numbers are saved.
enum class BlockingLayerType {
    None = 0,
    /// A web: the content stays put, but an equal item may be merged onto it.
    BlockedVisible = 1,
    /// Opens for crystals.
    Bubble = 3,
    /// Opens for crystals or a rewarded video.
    VideoBubble = 4,
    VideoOnlyBubble = 5,
};

/// The state of a chest, a bubble or a generator. The numbers are saved.
enum class MergeCellContentTag {
    None = 0,
    /// A chest that has not been started.
    LockedChest = 1,
    /// A started chest: opening while it holds no items, open once it does.
    UnlockedChest = 2,
    /// A bubble whose time stands still.
    BubblePause = 3,
    /// A generator that ran empty and waits for its minimum batch.
    NeedsMinBatchRespawned = 4,
};

/// A running refill, chest or bubble timer.
struct TimeConstraintInfo {
    BackendTime timeFrom;
    BackendTime timeTo;
    /// Crystals that end the whole refill.
    int speedUpPrice = 0;
    /// Milliseconds that a rewarded video takes off; 0 when none is offered.
    int64_t speedUpVideoTimeAmount = 0;

    /// The share of the time that has passed, 0 to 1.
    float getPercents() const;
};

/// What a content at rest should draw the player's attention to.
struct IdleBehaviourInfo {
    bool canProduce = false;
    bool isOpenedChest = false;
    bool needsEnergy = false;
    bool isPendingItem = false;
    bool isClosedChest = false;
    bool isBeingOpenedChest = false;
    bool isMaxLevelConsumable = false;
};

class MergeCellContent;
using MergeContents = std::vector<Ref<MergeCellContent>>;

/// An item with its production state, as it stands in a cell, the pending queue or the inventory.
class MergeCellContent final : public Object {
public:
    explicit MergeCellContent(const MergeItem* item = nullptr);

    /// Identifies this object while the program runs; a clone has its own.
    const int id;
    const MergeItem* item;
    /// A mixer's current request.
    std::vector<MergeItemRequirement> requiredItems;
    /// Items that a limited producer has left to produce.
    int remainingProductionLimit = 0;
    /// Charges left in the current batch.
    int remainingItems = 0;
    MergeCellContentTag tag = MergeCellContentTag::None;
    /// When the running refill, opening or bubble timer started counting.
    BackendTime lastItemRespawn;
    BlockingLayerType blockingLayers = BlockingLayerType::None;

    // The open board derives these two; they are neither saved nor cloned.
    std::optional<TimeConstraintInfo> timeConstraintInfo;
    std::optional<IdleBehaviourInfo> idleBehaviourInfo;

    /// It has a state of its own, which it keeps when it is put on a board.
    bool isDefined() const;
    /// Both would be saved alike.
    bool hasSameState(const MergeCellContent& other) const;
    Ref<MergeCellContent> clone() const;
    void propagateTime(int64_t diff);

    JSONObject toJSON() const;
    /// Leaves the content without an item if the catalog does not know the id.
    void fromJSON(const JSONObject& json);
    /// Drops the entries whose item the catalog does not know.
    static MergeContents readFromJson(const JSONArray& array);
};
