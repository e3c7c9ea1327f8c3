#pragma once

#include <optional>

#include "board/discoveries/item_history.h"
#include "catalog/merge_item.h"

class MergeCellContent;

/// A mixer's content on a board, for the draw of its next request: its history comes from the
/// player record and what the tasks want from the demand manager.
class MixerOnBoard final : public IMixerOnBoard {
public:
    explicit MixerOnBoard(const MergeCellContent& mixer);

    const std::vector<MergeItemRequirement>& currentRequest() const override;
    const MergeItems& itemsCreatedBy(const MergeItem& generator) const override;
    ItemProbabilityPairs preferredCandidates(const ItemProbabilityPairs& basic,
                                             bool useItemsFromTasks) override;
    void remember(const std::vector<MergeItemRequirement>& request) override;

private:
    /// Read from the record on first use: a scripted request needs none.
    std::optional<ItemHistory>& history();

    const MergeCellContent& mixer_;
    std::optional<std::optional<ItemHistory>> history_;
};
