/*
 * Plays random moves on the main board and checks after each that no item appeared or vanished
 * without a cause. `move` takes a census of worth per group, lets `act` choose and perform a move,
 * and compares a second census with what the returned `Cause` permits. A `Cause` holds exact
 * changes in `change` and mere permissions in `mayGrow` and `mayShrink`. From time to time
 * `checkServer` logs in again and compares the server's board with the one played. A broken rule
 * throws with the count of moves.
 */
#include "support/random_player.h"

#include "board/tables/merge_inventory_controller.h"
#include "catalog/items_list.h"
#include "core/json/json.h"
#include "economy/energy/energy_manager.h"
#include "economy/referer.h"
#include "platform/base/lists.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr int MOVES_BETWEEN_LOG_INS = 1000;
constexpr int LEVEL_WITHOUT_CLOUDS = 60;
constexpr const char* REWARDS[] = {
    "makeupspa-creator:3", "clothes-creator:2", "hats-creator:3",      "shoes-creator:3",
    "fruits-item:2",       "chest-web-hats:0",  "chest-gift-energy:0", "chest-gift-furniture:1",
    "coins-item:1",        "makeup-item:3"};

// Doubles with every level, so a merge keeps the sum: two items of level 2 are worth 4 + 4, and
// the one of level 3 they become is worth 8.
std::int64_t worthOf(const MergeItem& item) {
    return std::int64_t{1} << item.level;
}

/// The cells and the inventory, as saved.
std::string describe(const MergeTable& table) {
    // Works on a clone, since the pending items are removed from it; `checkServer` compares those
    // separately.
    const Ref<MergeTable> copy = table.clone();
    copy->pendingContent.clear();
    return copy->toJSON().ToString();
}

std::vector<const MergeItem*> itemsIn(const MergeTable& table) {
    std::vector<const MergeItem*> items;
    for (const MergeCell& cell : table) {
        // Empty cells are kept as null, so two lists compare position by position.
        items.push_back(cell.item());
    }
    for (const Ref<MergeCellContent>& stored : table.inventory) {
        items.push_back(stored->item);
    }
    return items;
}

} // namespace

RandomPlayer::RandomPlayer(LoadedGame& game, std::uint64_t seed) : game_(game), random_(seed) {
    // Comes before the board is opened, because `unlockClouds` opens only what the level allows.
    LoadedGame::setPlayerLevel(LEVEL_WITHOUT_CLOUDS);
    board_.emplace();
    board_->unlockClouds();
}

void RandomPlayer::play(int moves) {
    for (int i = 1; i <= moves; ++i) {
        move();
        // `moves_` runs on across calls, while `i` starts anew. A first `play(1500)` checks the
        // server after moves 1000 and 1500.
        if (++moves_ % MOVES_BETWEEN_LOG_INS == 0 || i == moves) {
            checkServer();
        }
    }
}

void RandomPlayer::move() {
    const auto itemsBefore = itemsIn(board_->table());
    Census expected = takeCensus();
    Cause before;
    // Some producers work without a tap, so they are looked for both before and after the act: one
    // may be used up or arrive in between.
    allowUntappedProduction(before);
    Cause cause = act();
    allowUntappedProduction(cause);
    Lists::append(cause.mayGrow, before.mayGrow);

    for (const auto& [group, change] : cause.change) {
        expected[group] += change;
    }
    // Becomes the actual worth minus the expected. A group that is gone altogether starts from 0
    // here, so a lost item worth 8 shows as -8.
    Census difference = takeCensus();
    for (const auto& [group, worth] : expected) {
        difference[group] -= worth;
    }
    for (const auto& [group, surplus] : difference) {
        // A surplus or a loss needs a permission for its group. A permission that goes unused is
        // no error.
        require(surplus <= 0 || Lists::contains(cause.mayGrow, group), group + " appeared");
        require(surplus >= 0 || Lists::contains(cause.mayShrink, group), group + " vanished");
    }
    const auto items = itemsIn(board_->table());
    // What a selected producer puts out by itself is saved with the next move, as is its charge.
    const auto isSaved = [&](const MergeItem* played, const MergeItem* saved) {
        // A played item may be missing from the save only if a producer that needs no tap could
        // have made it. The reverse, a saved item that is not on the board, always fails.
        return played == saved ||
               (played && !saved && Lists::contains(before.mayGrow, played->groupId));
    };
    require(std::ranges::equal(items, itemsIn(*mainBoard().lastTable().value()), isSaved),
            "the move was not saved");
    // Counts moves that changed some position, so refused drops and idle taps do not add to it.
    effectiveMoves_ += items != itemsBefore ? 1 : 0;
}

RandomPlayer::Cause RandomPlayer::act() {
    MergeMechanics& mechanics = board_->mechanics();
    MergeCell* cell = anyItem();
    const int roll = random_.range(0, 100);
    // With nothing to act on, a reward is the way to get items again. Otherwise it takes 4 rolls
    // of 100.
    if (!cell || roll < 4) {
        return receiveReward();
    }
    if (roll < 40) {
        return drag(*cell);
    }
    // Items are discarded only while fewer than 20 cells are empty. On an emptier board, rolls 40
    // to 59 become taps.
    if (roll < 60 && mechanics.countEmptyCellsOnTable() < 20) {
        return discard(*cell);
    }
    if (roll < 80) {
        return tap(*cell);
    }
    if (roll < 85) {
        mechanics.triggerDropSpecial(cell->coordinates, SpecialDropPoint::Inventory, {});
    } else if (roll < 89 && !board_->table().inventory.empty()) {
        // Passes a clone, so the argument does not depend on the stored entry. With an empty
        // inventory, these rolls go on to the pending items below.
        mechanics.returnItemToTable(*board_->table().inventory.back()->clone());
    } else if (roll < 95) {
        mechanics.putPendingContentOnTable();
    } else if (roll < 97) {
        // Roll 95 goes up and roll 96 goes down.
        mainBoard().changeFloor(roll % 2 ? FloorDirection::Up : FloorDirection::Down);
    } else {
        game_.skipTime(random_.range(1000, 1'000'000));
        EnergyManager& energy = EnergyManager::Instance();
        // Fills the energy up to its maximum, so that later taps can go on producing.
        energy.cheatAddEnergy(energy.maxEnergy().value() - energy.energyAmount().value());
        board_->runner().onUpdate();
        return {.change = {}, .mayGrow = {"coins-item"}, .mayShrink = {}};
    }
    // Stowing, taking back, placing pending items and changing floors need no allowance: the
    // census covers the inventory, the pending items and the cells of all floors.
    return {};
}

RandomPlayer::Cause RandomPlayer::drag(MergeCell& from) {
    if (!mainBoard().mergeRules().canMoveContent(from)) {
        return {};
    }
    const Point start = from.coordinates;
    // The ranges include -1, so some drops land outside the board.
    Point end{random_.range(-1, 8), random_.range(-1, 10), start.z};
    const auto equals = board_->mechanics().findCells([&](const MergeCell& cell) {
        return cell.item() == from.item() && &cell != &from && cell.coordinates.z == start.z;
    });
    // Random cells seldom hold a match, so three drags in four go to an equal item when there is
    // one.
    if (!equals.empty() && random_.range(0, 4) > 0) {
        end = equals.front()->coordinates;
    }

    Cause cause;
    const MergeCell* target = board_->mechanics().getCell(end);
    // Has to be judged before the drop, which changes both cells. The merge itself keeps the
    // group's worth, so only "xp-item" needs a permission.
    if (target && target != &from && target->item() == from.item()) {
        cause.mayGrow = {"xp-item"};
    }
    board_->drop(start, end);
    return cause;
}

RandomPlayer::Cause RandomPlayer::tap(MergeCell& cell) {
    Cause cause;
    if (!mainBoard().mergeRules().isBlockedContent(cell)) {
        const MergeItem& item = *cell.item();
        // Returns without tapping, so nothing may change by the player's hand.
        if (MergeRules::isEnergyItem(item) && !EnergyManager::Instance().hasEnoughEnergy(1)) {
            return cause;
        }
        if (MergeRules::isConsumableItem(item)) {
            // An exact change, not a permission: a consumable of level 2 has to take 4 from its
            // group. It is worked out before the tap, which may empty the cell.
            cause.change[item.groupId] = -worthOf(item);
        }
        allowProduction(item, cause);
    }
    board_->use(cell.coordinates);
    return cause;
}

RandomPlayer::Cause RandomPlayer::discard(MergeCell& cell) {
    Cause cause;
    // Bubbles are not in the census, so removing one must not change it.
    if (!MergeRules::isBubbleContent(*cell.content)) {
        cause.change[cell.item()->groupId] = -worthOf(*cell.item());
    }
    const bool canSell = mainBoard().mergeRules().getMergeItemInfo(cell).canSell();
    // Both deleting and selling act on the active cell, so the selection comes first.
    board_->select(cell.coordinates);
    if (!canSell) {
        board_->mechanics().deleteActiveCell();
        return cause;
    }
    board_->mechanics().sellActiveItem();
    if (random_.range(0, 4) == 0) {
        board_->mechanics().undoSoldItem();
        // After the undo the item must be back, so the loss noted in `cause` is dropped.
        return {};
    }
    return cause;
}

RandomPlayer::Cause RandomPlayer::receiveReward() {
    const MergeItem& item = itemOf(REWARDS[random_.range(0, int{std::size(REWARDS)})]);
    mainBoard().addItemsToTable({{item.serializeId(), 1}}, random_.range(0, 2) == 0);
    // The full worth is expected at once, whether the item lands in a cell or waits among the
    // pending ones. "clothes-creator:2" adds 4.
    return {.change = {{item.groupId, worthOf(item)}}, .mayGrow = {}, .mayShrink = {}};
}

void RandomPlayer::allowProduction(const MergeItem& producer, Cause& cause) const {
    if (!producer.producedItems) {
        return;
    }
    for (const MergeItem* product : producer.producedItems->getProducedItems()) {
        cause.mayGrow.push_back(product->groupId);
    }
    // A producer with a limit may disappear once it is used up, but it does not have to.
    if (producer.productionLimit > 0) {
        cause.mayShrink.push_back(producer.groupId);
    }
}

void RandomPlayer::allowUntappedProduction(Cause& cause) const {
    for (const MergeCell& cell : board_->table()) {
        if (cell.item() &&
            cell.item()->productionMode == MergeItem::ProductionMode::EmptySpaceProduction) {
            allowProduction(*cell.item(), cause);
        }
    }
}

MergeCell* RandomPlayer::anyItem() {
    const auto cells = board_->mechanics().findCells([&](const MergeCell& cell) {
        return cell.content && cell.coordinates.z == mainBoard().currentFloor().value() &&
               !mainBoard().mergeRules().isIgnoredCell(cell);
    });
    // The upper bound of `range` is exclusive, so the index stays inside the list. Null tells
    // `act` that this floor has nothing to play with.
    return cells.empty() ? nullptr : cells[random_.range(0, Lists::count(cells))];
}

RandomPlayer::Census RandomPlayer::takeCensus() const {
    // A copy of the list, so adding to it leaves the real inventory alone.
    MergeContents contents = board_->table().inventory;
    Lists::append(contents, mainBoard().pendingContent().value());
    for (const MergeCell& cell : board_->table()) {
        if (cell.content && !MergeRules::isBubbleContent(*cell.content)) {
            contents.push_back(cell.content);
        }
    }
    Census census;
    for (const Ref<MergeCellContent>& content : contents) {
        census[content->item->groupId] += worthOf(*content->item);
    }
    return census;
}

void RandomPlayer::checkServer() {
    // Saves first, so that the server also receives what producers put out since the last move.
    board_->mechanics().saveCurrentTable();
    const std::string played = describe(board_->table());
    const auto pending = idsOf(mainBoard().pendingContent().value());
    // The runner has to end before `logInAgain` drops the managers, because it holds the
    // controller of the old board. What was played is already kept as text.
    board_.reset();
    require(game_.sync(), "the saves were not delivered");
    game_.logInAgain();
    require(describe(*mainBoard().lastTable().value()) == played, "the server's board differs");
    require(idsOf(mainBoard().pendingContent().value()) == pending, "the server's rewards differ");
    board_.emplace();
}

void RandomPlayer::require(bool holds, const std::string& what) const {
    if (!holds) {
        // `moves_` grows after `move` returns, so a failure inside the very first move is reported
        // as move 0.
        throw std::runtime_error(fmt::format("Move {}: {}", moves_, what));
    }
}
