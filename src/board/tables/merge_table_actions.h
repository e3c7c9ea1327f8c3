#pragma once

#include "backend/pending/pending_action.h"
#include "board/tables/player_merge_table.h"

/// Saves a whole board. A board that is already in the record keeps its pending content, which
/// only the actions below and rewards change.
class MergeTableSaveTableAction final : public MergePendingAction {
public:
    MergeTableSaveTableAction(Ref<PlayerMergeTable> mergeTable, bool createsBoard)
        : mergeTable_(std::move(mergeTable)), createsBoard_(createsBoard) {}

    std::string_view actionId() const override { return "merge.table.table-save"; }
    std::string_view apiVersion() const override { return "3.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction& old) const override;

private:
    Ref<PlayerMergeTable> mergeTable_;
    /// Such a save keeps its place in the queue: the rewards behind it need the board.
    bool createsBoard_;
};

/// Queues rewards for a board.
class MergeTableAddPendingContent final : public MergePendingAction {
public:
    MergeTableAddPendingContent(std::string tableId, MergeContents content, bool addToFront)
        : tableId_(std::move(tableId)), content_(std::move(content)), addToFront_(addToFront) {}

    std::string_view actionId() const override { return "merge.table.add-pending-content"; }
    std::string_view apiVersion() const override { return "2.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;

private:
    std::string tableId_;
    MergeContents content_;
    bool addToFront_;
};

/// Takes the first reward of an item out of a board's queue.
class MergeTableRemovePendingContent final : public MergePendingAction {
public:
    MergeTableRemovePendingContent(std::string tableId, Ref<MergeCellContent> content)
        : tableId_(std::move(tableId)), content_(std::move(content)) {}

    std::string_view actionId() const override { return "merge.table.remove-pending-content"; }
    std::string_view apiVersion() const override { return "2.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;

private:
    std::string tableId_;
    Ref<MergeCellContent> content_;
};

/// Empties a board's queue of rewards.
class MergeTableResetPendingContent final : public MergePendingAction {
public:
    explicit MergeTableResetPendingContent(std::string tableId) : tableId_(std::move(tableId)) {}

    std::string_view actionId() const override { return "merge.table.reset-pending-content"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(MergePlayer& player) override;

private:
    std::string tableId_;
};

/// Puts clones of the contents at either end of the board's queue, in their order.
void applyAddPendingContentToGivenTable(MergeTable& table, const MergeContents& contents,
                                        bool addToFront);
