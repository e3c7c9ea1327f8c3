#pragma once

#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_tables_manager.h"

/// Throws for an id that the catalog lacks.
const MergeItem& itemOf(std::string_view id);
/// As they are saved: "makeup-item:2".
std::vector<std::string> idsOf(const MergeContents& contents);
IMergeTableController& mainBoard();

/// The main board of a loaded game, played without a screen. For a new player, rows 2 to 4 of the
/// lower floor are free of clouds.
class OpenBoard {
public:
    OpenBoard();
    ~OpenBoard();

    MergeGameRunner& runner() const { return *runner_; }
    MergeMechanics& mechanics() const { return runner_->mergeMechanics(); }
    MergeTable& table() const { return runner_->table(); }
    MergeCellContent* content(Point point) const { return table().getCell(point)->content.get(); }
    /// The item's id, or the empty text.
    std::string at(Point point) const;
    /// In the cells of all floors.
    int count(std::string_view id) const;

    /// Empties every cell.
    void clear();
    /// Unlocks every cloud that the player's level allows.
    void unlockClouds();
    MergeCellContent& put(Point point, std::string_view id,
                          BlockingLayerType cover = BlockingLayerType::None);

    /// Two of the item, ready to be merged.
    void putTwins(Point from, Point to, std::string_view id);
    void drop(Point from, Point to);
    void select(Point point);
    /// Taps the selected item, which uses it.
    void use(Point point, int times = 1);

private:
    Ref<MergeGameRunner> runner_;
};
