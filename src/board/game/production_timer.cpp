/*
 * Turns the time since lastItemRespawn into charges and works out how long an idle producer still
 * has to wait. restoreCharges updates the charges, the start time and the tag; getWait only reads
 * them, so it knows of newly due charges only after restoreCharges has run.
 */
#include "board/game/production_timer.h"

#include <algorithm>

#include "board/rules/merge_rules.h"

namespace ProductionTimer {

using enum MergeCellContentTag;

void restoreCharges(MergeCellContent& content, BackendTime now) {
    const MergeItem& item = *content.item;
    const int batch = item.productionItemsInBatch;
    if (content.remainingItems >= batch) {
        // So that the refill starts when the first charge is taken.
        content.lastItemRespawn = now;
        return;
    }
    // A start in the future, as after a clock change, would give negative charges.
    if (!content.lastItemRespawn.isTimeSet() || now < content.lastItemRespawn) {
        content.lastItemRespawn = now;
    }

    const int64_t chargeTime = item.itemRespawnTime();
    const int64_t due = chargeTime == 0 ? 0 : now.timeSince(content.lastItemRespawn) / chargeTime;
    const int count = static_cast<int>(std::min<int64_t>(due, batch - content.remainingItems));
    if (MergeRules::isPartialRespawnAllowed(item) || count >= batch) {
        // Moves on by whole charges only: after 150 seconds at 60 a charge, 2 are granted, the
        // start advances 120 and the other 30 still count.
        content.lastItemRespawn = content.lastItemRespawn + chargeTime * count;
        content.remainingItems += count;
    }

    const bool isFull = content.remainingItems >= batch;
    if (content.tag == None && content.remainingItems == 0) {
        content.tag = NeedsMinBatchRespawned;
    }
    if (content.tag == NeedsMinBatchRespawned &&
        (isFull || content.remainingItems >= item.minBatchSize)) {
        content.tag = None;
    }
    if (isFull) {
        content.lastItemRespawn = {};
    }
}

std::optional<Wait> getWait(const MergeCellContent& content) {
    const MergeItem& item = *content.item;
    if (content.remainingItems >= item.productionItemsInBatch ||
        (content.remainingItems >= 1 && content.tag != NeedsMinBatchRespawned)) {
        return std::nullopt;
    }
    const int64_t chargeTime = item.itemRespawnTime();
    // Goes back to when the batch stood at zero: a start of 1000 with 2 charges of 60 gives 880,
    // and a minimum of 4 then ends at 1120.
    const BackendTime from = content.lastItemRespawn - chargeTime * content.remainingItems;
    const BackendTime full = from + MergeRules::getFullSpeedUpDuration(item);
    const BackendTime partial = from + chargeTime * std::max(item.minBatchSize, 1);
    return Wait{from, MergeRules::isPartialRespawnAllowed(item) ? partial : full, full};
}

} // namespace ProductionTimer
