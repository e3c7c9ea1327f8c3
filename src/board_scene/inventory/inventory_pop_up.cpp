/*
 * Shows the items kept in a board's inventory as a grid of slots and gives an item back to the
 * table when its slot is tapped. init subscribes to the inventory's capacity and items: a capacity
 * change goes through setCapacity, which adds slots, picks the layout, refills the slots and fits
 * the frame. The slots locked behind VIP are kept in a list of their own, so the refill and the
 * slot count pass them by. When VIP starts, both lists are built anew.
 */
#include "board_scene/inventory/inventory_pop_up.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "app/prizes/prize_flights.h"
#include "app/scenes/game_scene.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/items/merge_item_extension.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_item_transaction_item.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/ui/all_merge_items_rendering.h"
#include "board_scene/board_scene_lessons.h"
#include "board_scene/inventory/inventory_offers.h"
#include "core/text/translation.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "platform/render/sprite.h"
#include "world/tasks/task_controller_queries.h"

REGISTER_COMPONENT(InventoryCell);
REGISTER_COMPONENT(InventoryPopUp);

namespace {

constexpr float FLIGHT_END_SCALE = 0.5f;

void showFlyAnimation(const MergeItem& item, const Widget& origin) {
    SceneAnimationViewerParams flight;
    flight.originPosition = origin.worldCenter();
    flight.size = origin.size();
    flight.endScale = FLIGHT_END_SCALE;
    PrizeDestinations::startAnimation(makeRef<MergeItemTransactionItem>(item, 1), flight);
}

} // namespace

void InventoryCell::displayContent(const ITaskController* taskController,
                                   Ref<MergeCellContent> content) {
    cellContent_ = std::move(content);
    // Read through the member, since the parameter has been moved from.
    const MergeItem& item = *cellContent_->item;
    layout_->setState(InventoryCellType::Full);
    cellSprite_->setSprite(AllMergeItemsRendering::getSpriteForItem(item));
    // Without a task controller the mark is switched off, which also clears one left by an earlier
    // item.
    taskRequirementIcon_->setActive(taskController && TaskControllerExtensions::isRequiredForTask(
                                                          *taskController, item.serializeId()));
}

void InventoryCell::makeEmpty() {
    cellContent_ = nullptr;
    layout_->setState(InventoryCellType::Empty);
}

void InventoryCell::setVipLayout(InventoryCellLayout layout) {
    vipLayout_->setState(layout);
}

void InventoryPopUp::configure(const Attributes& attributes) {
    PopUp::configure(attributes);
    attributes.read("maxContentHeight", maxContentHeight_);
    attributes.read("vipOfferHeight", vipOfferHeight_);
}

void InventoryPopUp::init(Ref<MergeGameRunner> runner) {
    runner_ = runner;
    MergeInventoryController& inventory = inventoryController();
    inventory.tryToApplyInventorySlotsBalance();
    inventory.currentCapacity().subscribe(this, [this](int capacity) { setCapacity(capacity); });
    inventory.itemsInInventory().subscribe(
        this, [this](const MergeContents& items) { displayNewItems(items); });
    buyNewSlotButton_->signalOnClick().AddListener(this, signalOnBuyoutClick);
    const IInventoryOffers& offers = Provided<IInventoryOffers>::get();
    offers.initSlotsOffer(*slotsOffer_, *this, signalOnSlotsOfferClick);
    vipOffer_->setActive(false);
    // The sale of slots goes first: VIP's panel is tried when that sale has left its own panel
    // hidden.
    if (!slotsOffer_->isActive()) {
        tryToActivateVipOfferPanel();
    }
    setBlockedVipCells();
    // Runs after the offer panels are settled, because the layout state and the frame height both
    // depend on whether VIP's offer shows.
    setCapacity(inventory.currentCapacity().value());
}

void InventoryPopUp::tryToActivateVipOfferPanel() {
    const IInventoryOffers& offers = Provided<IInventoryOffers>::get();
    if (!offers.isVipOffered()) {
        return;
    }
    vipOffer_->setActive(true);
    offers.initVipOffer(*vipOffer_);
    offers.onVipStarted(this, [this] { onVipActive(); });
}

bool InventoryPopUp::showsVipOffer() const {
    return vipOffer_->isActive();
}

// Starts over from no cells: setBlockedVipCells clears the locked slots and adds none once VIP is
// no longer on offer, and setCapacity then creates the player's slots up to the current capacity.
void InventoryPopUp::onVipActive() {
    for (const Ref<InventoryCell>& cell : cells_) {
        cell->sceneObject().destroy();
    }
    cells_.clear();
    setBlockedVipCells();
    setCapacity(inventoryController().currentCapacity().value());
}

void InventoryPopUp::setBlockedVipCells() {
    // The old locked slots go first, so that a repeated call does not double them.
    for (const Ref<InventoryCell>& cell : blockedVipCells_) {
        cell->sceneObject().destroy();
    }
    blockedVipCells_.clear();
    const IInventoryOffers& offers = Provided<IInventoryOffers>::get();
    if (!offers.isVipOffered()) {
        return;
    }
    for (int i = 0; i < offers.vipInventorySlots(); ++i) {
        const auto cell = instantiate<InventoryCell>("inventoryCell", *cellGrid_);
        cell->sceneObject().setName("VipSlot-Blocked");
        cell->makeEmpty();
        cell->setVipLayout(InventoryCellLayout::VipDisabled);
        cell->slotButton().signalOnClick().AddListener(this, signalOnBlockedVipSlotClick);
        blockedVipCells_.push_back(cell);
    }
}

void InventoryPopUp::updateVipCells() {
    const IInventoryOffers& offers = Provided<IInventoryOffers>::get();
    if (!offers.isVipRunning()) {
        return;
    }
    // Bounded by the cells that exist: if VIP lends 5 slots and there are 3 cells, 3 are marked.
    const int lent = std::min(offers.vipInventorySlots(), Lists::count(cells_));
    for (int i = 0; i < lent; ++i) {
        cells_[i]->setVipLayout(InventoryCellLayout::VipEnabled);
    }
}

void InventoryPopUp::onPopUpFullyVisible() {
    if (runner_ && !hideStarted()) {
        Provided<IBoardSceneLessons>::get().continueInventoryLesson(*this, *runner_);
    }
}

MergeInventoryController& InventoryPopUp::inventoryController() const {
    return runner_->mergeMechanics().inventoryController();
}

void InventoryPopUp::setCapacity(int newCapacity) {
    // Creates the missing cells alone: with 4 cells and a capacity of 6, two are added and the
    // first 4 stay.
    while (Lists::count(cells_) < newCapacity) {
        createNewCell();
    }
    const MergeInventoryController& inventory = inventoryController();
    // The price is asked for while there is a next slot to buy; otherwise the button keeps its
    // text and the "Full" layouts below apply.
    if (inventory.canUpgrade()) {
        buyNewSlotButton_->setCoinsQuantity(inventory.getNextSlotPrice());
    }
    const bool offer = showsVipOffer();
    layout_->setState(inventory.canUpgrade() ? (offer ? "VipOffer" : "VipDisabled")
                                             : (offer ? "VipOfferFull" : "VipDisabledFull"));
    // Flushed here because fitFrameToCells, further down, measures the widgets of this layout.
    layout_->flush();
    // The locked slots stay after the player's own.
    for (const Ref<InventoryCell>& cell : blockedVipCells_) {
        cell->sceneObject().setSiblingIndex(std::numeric_limits<int>::max());
    }
    updateVipCells();
    displayNewItems(inventory.itemsInInventory().value());
    fitFrameToCells();
    scrollView_->resetPosition();
}

void InventoryPopUp::createNewCell() {
    const auto cell = instantiate<InventoryCell>("inventoryCell", *cellGrid_);
    // The size is read before the cell is added, so the names count from 0.
    cell->sceneObject().setName(fmt::format("InventorySlot-{0}", cells_.size()));
    // The capture binds to the cell itself and not to the local Ref, which ends with this method.
    cell->slotButton().signalOnClick().AddListener(this,
                                                   [this, &cell = *cell] { onSlotClick(cell); });
    cells_.push_back(cell);
}

void InventoryPopUp::fitFrameToCells() {
    // Laid out before measuring, so the heights below match the current cells, and once more at
    // the end to apply the new height.
    frame_->layOut();
    // What the frame takes up around the scroll area; it is added back when the height is set.
    const float margins = frame_->height() - scrollView_->height();
    const float maxHeight = maxContentHeight_ - (showsVipOffer() ? vipOfferHeight_ : 0);
    // A list taller than the room shows whole rows only, so that no row peeks out cut.
    const float padding = cellGrid_->height() - cellGrid_->contentSize().y;
    const float pitch = cellGrid_->cellSize().y + cellGrid_->gap().y;
    // With a height of 500, padding of 20, cells of 100 and gaps of 10, the pitch is 110 and 490 /
    // 110 gives 4 rows, which take 4 * 110 - 10 + 20 = 450. One gap is added first because the
    // last row has none after it. The 0.01 keeps an exact fit from being rounded down to one row
    // less, and at least one row is kept.
    const int rows = std::max(1, int((maxHeight - padding + cellGrid_->gap().y) / pitch + 0.01f));
    const float wholeRows = rows * pitch - cellGrid_->gap().y + padding;
    // A list shorter than the whole rows shrinks the frame to its own height.
    frame_->setHeight(std::min(cellGrid_->height(), wholeRows) + margins);
    frame_->layOut();
}

void InventoryPopUp::displayNewItems(const MergeContents& items) {
    // A clone is sorted, so the inventory's own list is not reordered for display.
    const MergeContents sorted =
        MergeItemExtension::toMergeItemsOrderedList(MergeItemExtension::clone(items));
    const ITaskController* tasks = runner_->mergeRules().getTaskController();
    auto next = sorted.begin();
    // Items fill the cells from the front and the rest are emptied: 3 items in 5 cells leave the
    // last two empty, and the label reads "3/5".
    for (const Ref<InventoryCell>& cell : cells_) {
        if (next != sorted.end()) {
            cell->displayContent(tasks, *next++);
        } else {
            cell->makeEmpty();
        }
    }
    usedSlots_->setText(
        fmt::format("{}/{}", items.size(), inventoryController().currentCapacity().value()));
}

void InventoryPopUp::onSlotClick(const InventoryCell& cell) {
    // A copy, since the cells are filled anew as the item leaves.
    const Ref<MergeCellContent> content = cell.cellContent();
    // An empty slot has no content, and the runner is held weakly, so the board may have gone
    // while the pop-up is still up.
    if (!content || !runner_) {
        return;
    }
    if (runner_->mergeMechanics().returnItemToTable(*content)) {
        // The cell may show another item by now, but the flight takes just the place and size of
        // its sprite.
        showFlyAnimation(*content->item, cell.cellSprite());
    } else {
        parentScene()->showToast(Translation::_("There is no space on the table."));
    }
}
