/*
 * Chooses one board move from a snapshot of the floor shown, without making it. The cells are
 * first sorted into lists, then the items that tasks need are taken out and what is still lacking
 * is noted. The planning steps only read those lists, and the first that finds a move decides.
 * Nothing is kept between calls, so each move needs a new plan.
 */
#include "programs/drive/player/board_plan.h"

#include "board/discoveries/discoveries_manager.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller_interface.h"
#include "platform/base/lists.h"

#include <tuple>

namespace {

using Kind = BoardMove::Kind;
using Cells = std::vector<const MergeCell*>;

/// With fewer free cells than this, small change is collected and gifts are left waiting.
constexpr int ELBOW_ROOM = 4;
constexpr int LEVEL_WORTH_COLLECTING = 2;
// At 3, an item still counts if the product of its product's product is of the group, but nothing
// further along does. The limit also ends the search where items make each other in a loop.
constexpr int MAX_PRODUCTION_DEPTH = 3;

/// Whether the item is of that group, or makes something that leads to it.
bool leadsTo(const MergeItem& item, const std::string& groupId, int depth = MAX_PRODUCTION_DEPTH) {
    if (item.groupId == groupId) {
        return true;
    }
    const MergeItems& products = DiscoveriesManager::Instance().getItemDependency(item).canCreate;
    return depth > 0 && Lists::findIf(products, [&](const MergeItem* product) {
               return leadsTo(*product, groupId, depth - 1);
           });
}

class Planner {
public:
    Planner(const MergeGameRunner& game, const std::vector<MergeItems>& tasks, int energy)
        : game_(game), rules_(game.mergeRules()), energy_(energy) {
        sortCells();
        setAsideForTasks(tasks);
    }

    std::optional<BoardMove> plan() const {
        // The order matters: merging goes before collecting, and selling comes last, so an item is
        // sold only when no other step finds a move.
        for (const auto step : {&Planner::merge, &Planner::collect, &Planner::openChest,
                                &Planner::placePending, &Planner::produce, &Planner::makeRoom}) {
            if (const std::optional<BoardMove> move = (this->*step)()) {
                return move;
            }
        }
        return std::nullopt;
    }

private:
    void sortCells() {
        const int floor = game_.mergeTableController().currentFloor().value();
        for (const MergeCell& cell : game_.table()) {
            if (cell.coordinates.z != floor || rules_.isIgnoredCell(cell)) {
                continue;
            }
            if (!cell.content) {
                ++freeCells_;
            } else if (!rules_.isBlockedContent(cell)) {
                spare_.push_back(&cell);
            } else if (MergeRules::canMergeWith(*cell.content)) {
                // A blocked item that can still be merged with serves only as a target. Other
                // blocked cells enter no list and do not count as free.
                webbed_.push_back(&cell);
            }
        }
        // Copied before the tasks take their share, so that openChest and the first search in
        // produce also see the cells set aside.
        inPlay_ = spare_;
    }

    /// Takes what the tasks need out of `spare_`, and lists what they lack, the easiest task first.
    void setAsideForTasks(std::vector<MergeItems> tasks) {
        // The effort counts all items of a task, even those already on the board: rarities 2 and 2
        // make 4 and go before 1 and 4, which make 5.
        Lists::sortBy(tasks, [](const MergeItems& items) {
            float effort = 0;
            for (const MergeItem* item : items) {
                effort += item->rarity;
            }
            return effort;
        });
        for (const MergeItems& items : tasks) {
            for (const MergeItem* item : items) {
                // Each cell serves one request: if two of an item are wanted and one is there, the
                // first request takes it and the second is listed as lacking.
                const auto found = std::ranges::find(spare_, item, &MergeCell::item);
                if (found == spare_.end()) {
                    lacking_.push_back(item);
                } else {
                    spare_.erase(found);
                }
            }
        }
    }

    template <class Test>
    static std::optional<BoardMove> onFirst(const Cells& cells, Kind kind, Test test) {
        const auto* found =
            Lists::findIf(cells, [&](const MergeCell* cell) { return test(*cell); });
        return found ? std::optional(BoardMove{kind, (*found)->coordinates}) : std::nullopt;
    }

    /// Onto a web first, since that frees a cell for good.
    std::optional<BoardMove> merge() const {
        for (const Cells* targets : {&webbed_, &spare_}) {
            for (const MergeCell* target : *targets) {
                // Only spare cells are dragged, so a merge never uses up what was set aside. The
                // cell must differ from its target because the second pass looks for pairs within
                // one list.
                std::optional<BoardMove> move = onFirst(spare_, Kind::Merge, [&](auto& cell) {
                    return &cell != target && cell.item() == target->item() &&
                           MergeRules::getProducedOnMerge(*cell.content) &&
                           MergeRules::canMergeItems(*cell.content) &&
                           MergeRules::canMergeItems(*target->content);
                });
                if (move) {
                    move->target = target->coordinates;
                    return move;
                }
            }
        }
        return std::nullopt;
    }

    std::optional<BoardMove> collect() const {
        return onFirst(spare_, Kind::Use, [this](const MergeCell& cell) {
            // With energy left, a level 1 item stays while 4 cells are free, as it may yet be
            // merged, and is collected once only 3 are.
            return MergeRules::isConsumableItem(*cell.item()) &&
                   (cell.item()->level >= LEVEL_WORTH_COLLECTING || freeCells_ < ELBOW_ROOM ||
                    energy_ == 0);
        });
    }

    std::optional<BoardMove> openChest() const {
        const bool isOneOpening = Lists::findIf(inPlay_, [](const MergeCell* cell) {
            return MergeRules::isLockedChestBeingOpened(*cell->content);
        });
        return onFirst(inPlay_, Kind::OpenChest, [&](const MergeCell& cell) {
            const auto chest = MergeRules::getLockedChestInfo(*cell.content, isOneOpening);
            return chest && chest->canBeOpened;
        });
    }

    std::optional<BoardMove> placePending() const {
        const bool canPlace = !game_.table().pendingContent.empty() && freeCells_ >= ELBOW_ROOM;
        return canPlace ? std::optional(BoardMove{Kind::PlacePending}) : std::nullopt;
    }

    bool isCharged(const MergeCell& cell) const {
        return rules_.canProduceFromContent(cell) == MergeProducedByInteraction::Click;
    }

    /// Empties chests, and otherwise works towards the first lacking item that can be made.
    std::optional<BoardMove> produce() const {
        if (freeCells_ == 0) {
            return std::nullopt;
        }
        std::optional<BoardMove> move = onFirst(inPlay_, Kind::Use, [this](const MergeCell& cell) {
            return isCharged(cell) && !MergeRules::isEnergyItem(*cell.item());
        });
        for (std::size_t i = 0; !move && energy_ > 0 && i < lacking_.size(); ++i) {
            move = onFirst(spare_, Kind::Use, [&](const MergeCell& cell) {
                // A cell of the lacking group itself is passed over here, since leadsTo would
                // accept it at once, whatever it makes.
                return isCharged(cell) && cell.item()->groupId != lacking_[i]->groupId &&
                       leadsTo(*cell.item(), lacking_[i]->groupId);
            });
        }
        return move;
    }

    /// Sells what is least use: first what no task can grow out of, and of that the cheapest.
    std::optional<BoardMove> makeRoom() const {
        // Uses the same limit as placePending: with items waiting and 2 cells free, it goes on
        // selling until 4 are free and they can be placed. With none waiting, it sells only when
        // no cell is free.
        if (freeCells_ >= (game_.table().pendingContent.empty() ? 1 : ELBOW_ROOM)) {
            return std::nullopt;
        }
        Cells candidates = spare_;
        Lists::sortBy(candidates, [this](const MergeCell* cell) {
            const MergeItem& item = *cell->item();
            const bool isUseful = Lists::findIf(lacking_, [&](const MergeItem* wanted) {
                // Merging raises the level, so where level 5 is wanted, a level 3 item of the
                // group can still grow into it and a level 6 one cannot.
                return item.groupId == wanted->groupId ? item.level < wanted->level
                                                       : leadsTo(item, wanted->groupId);
            });
            // False sorts before true, so generators go last, and rarity decides only between
            // equals: a useless item of rarity 9 is sold before a useful one of rarity 1.
            return std::tuple(MergeRules::isGeneratorGroup(item), isUseful, item.rarity);
        });
        return onFirst(candidates, Kind::Sell, [this](const MergeCell& cell) {
            return rules_.getMergeItemInfo(cell).canSell();
        });
    }

    const MergeGameRunner& game_;
    const MergeRules& rules_;
    const int energy_;
    int freeCells_ = 0;
    Cells inPlay_;
    Cells spare_;
    Cells webbed_;
    MergeItems lacking_;
};

} // namespace

std::optional<BoardMove> planBoardMove(const MergeGameRunner& game,
                                       const std::vector<MergeItems>& tasks, int energy) {
    return Planner(game, tasks, energy).plan();
}
