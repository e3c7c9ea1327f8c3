/*
 * Lets a test play the main board through the same mechanics as the game, with direct access to
 * its cells. Creating an `OpenBoard` starts a runner on the main table and destroying it ends that
 * runner. Methods that write cells directly finish with `onMoveMade`, so that the mechanics take
 * note of the change.
 */
#include "support/open_board.h"

#include "board/game/merge_clouds_logic.h"
#include "catalog/items_list.h"

#include <algorithm>

const MergeItem& itemOf(std::string_view id) {
    const MergeItem* item = ItemsList::Instance().getItemById(id);
    // Throwing makes a misspelt id fail at once, instead of passing for an item that is not there.
    if (!item) {
        throw std::invalid_argument("No item " + std::string(id));
    }
    return *item;
}

std::vector<std::string> idsOf(const MergeContents& contents) {
    std::vector<std::string> ids;
    for (const Ref<MergeCellContent>& content : contents) {
        ids.push_back(content->item->serializeId());
    }
    return ids;
}

IMergeTableController& mainBoard() {
    return *MergeTablesManager::Instance().getMainTableController();
}

OpenBoard::OpenBoard() : runner_(MergeGameRunner::create(&mainBoard())) {
    runner_->startGame();
    runner_->performInitialActions();
}

OpenBoard::~OpenBoard() {
    runner_->destroy();
}

// The point must lie on the table, since its cell is read unchecked; an empty cell is fine.
std::string OpenBoard::at(Point point) const {
    return content(point) ? content(point)->item->serializeId() : "";
}

int OpenBoard::count(std::string_view id) const {
    // Compares catalog entries by address, so the level has to match too. Covers are not looked
    // at.
    return static_cast<int>(std::ranges::count(table(), &itemOf(id), &MergeCell::item));
}

// The inventory and the pending items stay as they are.
void OpenBoard::clear() {
    for (MergeCell& cell : table()) {
        cell.content = nullptr;
    }
    mechanics().onMoveMade();
}

void OpenBoard::unlockClouds() {
    for (const TableCloudInfo& cloud : mainBoard().clouds()) {
        runner_->cloudsLogic().unlockCloud(cloud);
    }
}

MergeCellContent& OpenBoard::put(Point point, std::string_view id, BlockingLayerType cover) {
    // Relies on the order of the enum: `Bubble` and whatever follows it are built as bubbles.
    // Lower covers get ordinary content, and the layer is set afterwards in both cases.
    const bool isBubble = cover >= BlockingLayerType::Bubble;
    const Ref<MergeCellContent> content =
        isBubble ? MergeRules::createBubbleCellContent(itemOf(id), cover)
                 : MergeRules::createCellContent(itemOf(id));
    content->blockingLayers = cover;
    table().getCell(point)->content = content;
    mechanics().onMoveMade();
    // The cell owns the content, so the reference is good only while the content stays alive there
    // or elsewhere.
    return *content;
}

void OpenBoard::putTwins(Point from, Point to, std::string_view id) {
    put(from, id);
    put(to, id);
}

void OpenBoard::drop(Point from, Point to) {
    mechanics().onDragStart();
    mechanics().triggerDrop(from, to);
}

void OpenBoard::select(Point point) {
    mechanics().makeCellSelected(table().getCell(point));
}

void OpenBoard::use(Point point, int times) {
    for (int i = 0; i < times; ++i) {
        // Selected anew each time, because the previous click may have changed the selection.
        select(point);
        mechanics().triggerClick(point);
    }
}
