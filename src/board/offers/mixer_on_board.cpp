/*
 * Supplies the candidates for a mixer's next request and records what was drawn.
 * preferredCandidates() narrows the choice by the mixer's history and by the needs of the main
 * tasks; remember() then enters the request into the same history and saves it. Both work on one
 * copy of the history, which is read once per object.
 */
#include "board/offers/mixer_on_board.h"

#include <algorithm>

#include "board/discoveries/discoveries_manager.h"
#include "board/model/merge_cell_content.h"
#include "board/offers/merge_demand_manager.h"

namespace {

template <class Predicate>
ItemProbabilityPairs pairsWhere(ItemProbabilityPairs pairs, Predicate keepsItem) {
    std::erase_if(pairs, [&](const ItemProbabilityPair& pair) { return !keepsItem(pair.item); });
    return pairs;
}

// An item counts as needed only with a demand above 0 and both modes allowed.
ItemProbabilityPairs withoutTaskItems(const ItemProbabilityPairs& pairs) {
    const std::vector<MergeItemDemand> demanded =
        MergeDemandManager::Instance().getMainTasksDemand().getItems(
            [](const MergeItemDemand& item) { return item.demand > 0; },
            DemandMode::AllowAdvertising | DemandMode::AllowBubble);
    return pairsWhere(pairs, [&](const MergeItem* item) {
        return std::ranges::find(demanded, item, &MergeItemDemand::item) == demanded.end();
    });
}

} // namespace

// Keeps a reference, so the content has to outlive this object.
MixerOnBoard::MixerOnBoard(const MergeCellContent& mixer) : mixer_(mixer) {}

const std::vector<MergeItemRequirement>& MixerOnBoard::currentRequest() const {
    return mixer_.requiredItems;
}

const MergeItems& MixerOnBoard::itemsCreatedBy(const MergeItem& generator) const {
    return DiscoveriesManager::Instance().getItemDependency(generator).canCreate;
}

/// Those that were not asked for lately and that no task needs, else those not asked for lately,
/// else the one asked for last, else all.
ItemProbabilityPairs MixerOnBoard::preferredCandidates(const ItemProbabilityPairs& basic,
                                                       bool useItemsFromTasks) {
    std::optional<ItemHistory>& saved = history();
    // A mixer without a record starts an empty history. It is stored in history_, where remember()
    // finds it and can save it.
    if (!saved) {
        saved = {MergeDemandManager::MAX_HISTORY_DEPTH_FOR_MIXERS, mixer_.item->serializeId(), {}};
    }
    const ItemHistory& history = *saved;
    const ItemProbabilityPairs fresh =
        pairsWhere(basic, [&](const MergeItem* item) { return !history.isInHistory(*item); });
    if (useItemsFromTasks) {
        if (ItemProbabilityPairs preferred = withoutTaskItems(fresh); !preferred.empty()) {
            return preferred;
        }
    }
    if (!fresh.empty()) {
        return fresh;
    }
    // Reached when the history holds every candidate. With A and B both in it and A at place 0,
    // the pairs of A are returned.
    const ItemProbabilityPairs last = pairsWhere(
        basic, [&](const MergeItem* item) { return history.getPlaceInHistory(*item) == 0; });
    return last.empty() ? basic : last;
}

void MixerOnBoard::remember(const std::vector<MergeItemRequirement>& request) {
    std::optional<ItemHistory>& history = this->history();
    // The record had no history and preferredCandidates() has not started one, so there is nothing
    // to extend.
    if (!history) {
        return;
    }
    for (const MergeItemRequirement& requirement : request) {
        history->updateRequiredHistory(requirement);
    }
    MergeDemandManager::Instance().updateItemHistory(*history);
}

std::optional<ItemHistory>& MixerOnBoard::history() {
    // The outer optional tells whether the record was read, the inner one whether it had a
    // history. A missing history is therefore looked up just once.
    if (!history_) {
        history_ = MergeDemandManager::Instance().getItemHistory(mixer_.item->serializeId());
    }
    return *history_;
}
