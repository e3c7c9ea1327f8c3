/*
 * Starts the board and drives whatever produces items or waits on a clock. onGameStart prepares
 * the state, draws the table and subscribes to the controller; later updateTimeConstraints handles
 * waits and bubbles that have run out. Click and empty-space production both end in
 * produceItemsToCell, which spends the producer's charge and places the product. gameState is the
 * shared summary of the table: updateGameAndBlockedCellsStatus rebuilds it, while updateIdleState
 * and showHint read it.
 */
#include "board/game/merge_mechanics.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/game/board_presentation.h"
#include "board/game/board_tutorials.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_monetization_logic.h"
#include "board/game/merge_table_events_logic.h"
#include "board/game/production_timer.h"
#include "board/tables/merge_table_controller_interface.h"
#include "economy/energy/energy_manager.h"

namespace {

using ProductionMode = MergeItem::ProductionMode;

/// Where a content in the inventory counts as standing.
constexpr Point INVENTORY_CONTENT_POINT{-1, -1, 0};

} // namespace

void MergeMechanics::onGameStart() {
    updateTimeConstraints(true);
    updateGameAndBlockedCellsStatus();
    view().renderInitialTable(*table_);
    // The handlers draw through the view, so they are attached once the table has been rendered.
    subscribeToController();
    // Generators come with the first move; an inventory entry taken away saves by itself.
    gameRunner_->tableEventsLogic().initTableEvents();
    gameRunner_->tableEventsLogic().tryToRemoveTableEventsElements();
    // Cells are refreshed again because the idle state of chests depends on
    // gameState.chestBeingOpened, which was rebuilt only after the first pass, and because the
    // table events may have changed the table.
    recalculateContentState();
    updateMixers();
    controller_->isTableFull().setValue(false);
}

void MergeMechanics::subscribeToController() {
    const SubjectContextRef context = gameRunner_->context();
    // Changed items and changed tasks can both alter the task overlays and the inventory pin, so
    // they share a handler.
    const CallbackVoid refreshMarks = weakly(this, [this] {
        onItemsChanged();
        refreshInventoryPin();
    });
    const CallbackVoid onFloorChanged = weakly(this, [this] {
        // The selection may point at a cell of the floor being left, so it is dropped before the
        // move is finished.
        makeCellSelected(nullptr);
        onMoveMade();
    });
    controller_->pendingContent().subscribe(context,
                                            weakly(this, [this] { refreshPendingContent(); }));
    controller_->onItemsOnTableChanged().subscribe(context, refreshMarks);
    rules_->onLevelTasksChanged.subscribe(context, refreshMarks, SKIP_INITIAL);
    controller_->currentFloor().subscribe(context, onFloorChanged, SKIP_INITIAL);
    controller_->onRemoveItemsFromTable().subscribe(
        context, weakly(this, [this](const std::vector<MergeItemLocation>& locations) {
            onTaskItemsRemoved(locations);
        }));
}

// Goes over all floors. The initial pass refreshes every filled cell and resumes its bubble; later
// passes touch only contents whose wait or bubble has run out. Without a valid time nothing
// happens, and freeCells keeps its old value too.
void MergeMechanics::updateTimeConstraints(bool isInitial) {
    if (!BackendTime::isTimeValid()) {
        return;
    }
    const BackendTime now = BackendTime::BackendNow();
    bool hasBubbleBurst = false;
    gameState.freeCells = 0;
    for (MergeCell& cell : *table_) {
        MergeCellContent* content = cell.content.get();
        if (!content) {
            gameState.freeCells += rules_->isEmptyCell(cell) ? 1 : 0;
        } else if (isInitial) {
            refreshCellContent(cell);
            MergeMonetizationLogic::resumeBubble(*content);
        } else if (content->timeConstraintInfo && content->timeConstraintInfo->timeTo < now) {
            refreshCellContent(cell);
        } else if (MergeMonetizationLogic::isExpiredBubble(*content, now) &&
                   view().heldPoint() != cell.coordinates) {
            destroyBubbleInCell(cell);
            hasBubbleBurst = true;
        }
    }
    updateActiveCellInfo();
    // The move is finished once after the loop, however many bubbles burst.
    if (hasBubbleBurst) {
        onMoveMade();
    }
}

void MergeMechanics::destroyBubbleInCell(MergeCell& cell) {
    const bool leavesSomething = cell.content->blockingLayers != BlockingLayerType::VideoOnlyBubble;
    // The cell ends up empty in two cases: a video-only bubble, for which the rules are not asked,
    // and a null replacement from the rules.
    if (Ref<MergeCellContent> left = leavesSomething ? rules_->getBubbleReplacement() : nullptr) {
        replaceContent(cell, std::move(left));
    } else {
        destroyContent(cell);
    }
}

void MergeMechanics::refreshCellContent(MergeCell& cell) {
    if (!cell.content) {
        return;
    }
    // The order matters: this step restores charges that have come due, and updateIdleState then
    // asks whether the cell can produce.
    recalculateTimeConstraint(cell);
    updateIdleState(cell);
    view().updateTimeConstraint(*cell.content);
}

void MergeMechanics::recalculateTimeConstraint(MergeCell& cell) {
    MergeCellContent& content = *cell.content;
    // Cleared up front, so a cell that may not wait, or has nothing left to wait for, ends up
    // without a constraint.
    content.timeConstraintInfo.reset();
    if (!rules_->canHaveTimeConstraint(cell)) {
        return;
    }
    const BackendTime now = BackendTime::BackendNow();
    ProductionTimer::restoreCharges(content, now);
    if (const auto wait = ProductionTimer::getWait(content)) {
        const MergeMonetizationLogic& monetization = gameRunner_->mergeMonetizationLogic();
        content.timeConstraintInfo = {
            .timeFrom = wait->from,
            .timeTo = wait->until,
            .speedUpPrice = rules_->pricing.getSpeedUpPrice(wait->full.timeSince(now)),
            .speedUpVideoTimeAmount = monetization.canSpeedUpWithVideo(content)
                                          ? monetization.getVideoSpeedUpDuration()
                                          : 0};
    }
}

void MergeMechanics::updateIdleState(MergeCell& cell) {
    MergeCellContent& content = *cell.content;
    const MergeItem& item = *content.item;
    const bool isChest = MergeRules::isLockedChestType(item);

    IdleBehaviourInfo info;
    info.canProduce = rules_->canProduceFromContent(cell) != MergeProducedByInteraction::None;
    info.needsEnergy = info.canProduce && MergeRules::isEnergyItem(item);
    info.isMaxLevelConsumable = MergeRules::isConsumableItem(item) && MergeRules::isTopLevel(item);
    if (isChest) {
        info.isOpenedChest = MergeRules::isLockedChestOpened(content);
        info.isBeingOpenedChest = gameState.chestBeingOpened == cell.coordinates;
        // A chest shows as closed only while no chest is being opened anywhere, the inventory
        // included.
        info.isClosedChest = !gameState.chestBeingOpened && rules_->isChestLockedNow(cell);
    }

    // A chest gets an info even if none of its flags is set; for other items an empty optional
    // means no idle behaviour.
    const bool isIdling = info.canProduce || info.isMaxLevelConsumable || isChest;
    content.idleBehaviourInfo = isIdling ? std::optional(info) : std::nullopt;
    view().onIdleStateChange(content);
}

bool MergeMechanics::produceItemsOnClick(MergeCell& cell) {
    if (rules_->canProduceFromContent(cell) != MergeProducedByInteraction::Click) {
        return false;
    }
    MergeCell* target = findNearestFreeCell(cell.coordinates);
    // With no free cell target is null. The call is still made, because it raises the full-table
    // signal; it then returns false, so target can be dereferenced below.
    if (!produceItemsToCell(cell, target)) {
        return false;
    }
    gameRunner_->tutorialsLogic().onItemProduced(*target);
    AnalyticsManager::Instance().logProduceItem(*target->item());
    return true;
}

// Fills the free diagonal neighbours one by one. A producer with destroyOnFullRespawn that still
// has charges and nothing left to wait for then gives way to a last product in its own cell.
void MergeMechanics::produceItemsOnEmptySpace(MergeCell& cell) {
    const auto canProduce = [&] {
        return rules_->canProduceFromContent(cell) == MergeProducedByInteraction::EmptySpace;
    };
    if (!canProduce()) {
        return;
    }
    for (MergeCell* neighbour : table_->getDiagonalNeighbours(cell.coordinates)) {
        // Occupied neighbours are skipped, while a failed production or a spent producer ends the
        // loop. With two charges and three free neighbours, the third stays empty.
        if (isEmptyCell(neighbour) && (!produceItemsToCell(cell, neighbour) || !canProduce())) {
            break;
        }
    }
    // Asked again because the loop may have used up the producer or replaced the content of its
    // cell.
    if (!canProduce() || !cell.item()->destroyOnFullRespawn) {
        return;
    }
    // The constraint is brought up to date first, since the loop has just spent charges and may
    // have started a wait.
    recalculateTimeConstraint(cell);
    if (!cell.content->timeConstraintInfo) {
        // Capping the counter makes the next production the last. With 5 left it becomes 1, and
        // the decrement in produceItemsToCell takes it to 0.
        cell.content->remainingProductionLimit =
            std::min(cell.content->remainingProductionLimit, 1);
        produceItemsToCell(cell, &cell);
    }
}

bool MergeMechanics::produceItemsToCell(MergeCell& cell, MergeCell* target) {
    // This Ref keeps the producer alive after retireProducer has taken it out of the cell.
    const Ref<MergeCellContent> producer = cell.content;
    const MergeItem& item = *producer->item;
    // Set on every call, so finding a target also clears the signal.
    controller_->isTableFull().setValue(target == nullptr);
    if (!target) {
        return false;
    }
    const NewMergeItem next = item.producedItems->getNext(
        item.productionLimit - producer->remainingProductionLimit, preferredGeneratedItem);
    // Energy is asked for last, so neither a full table nor a missing next item costs any.
    if (!next.item || !useEnergy(item)) {
        return false;
    }
    const Ref<MergeCellContent> product = MergeRules::createCellContent(*next.item);
    if (next.postProcessor) {
        next.postProcessor(*product);
    }

    // The counter is decremented only for items with a limit; for the others the first test fails
    // and it stays untouched.
    const bool isUsedUp = item.productionLimit >= 1 && --producer->remainingProductionLimit <= 0;
    if (isUsedUp || target == &cell) {
        retireProducer(cell);
        // The last product of an empty-space producer takes the producer's own cell, which
        // retireProducer has just emptied, instead of the neighbour.
        if (item.productionMode == ProductionMode::EmptySpaceProduction) {
            target = &cell;
        }
        throwOut(product, cell.coordinates, *target);
        return true;
    }

    target->content = product;
    const bool isMixer = MergeRules::isMixerGenerator(item);
    if (isMixer || rules_->canHaveTimeConstraint(cell)) {
        // Clamped at 0, so the batch counter cannot turn negative.
        producer->remainingItems = std::max(producer->remainingItems - 1, 0);
    }
    // Has to follow the decrement: with remainingItems at 1 it is now 0, and only then can the
    // next request be drawn.
    if (isMixer) {
        tryToGenerateNewRequiredItems(*producer);
    }
    view().createProducedItem(producer.get(), *target, cell.coordinates);
    return true;
}

void MergeMechanics::retireProducer(MergeCell& cell) {
    const MergeItem& item = *cell.item();
    if (item.productionMode == ProductionMode::DowngradeProduction) {
        replaceContent(cell, MergeRules::createCellContent(MergeRules::downgradeItem(item)));
    } else {
        destroyContent(cell);
    }
}

// True also for items that need no energy, without asking EnergyManager. If energy is short, the
// purchase route opens and the caller must give up the production.
bool MergeMechanics::useEnergy(const MergeItem& item) {
    if (!MergeRules::isEnergyItem(item) ||
        EnergyManager::Instance().useEnergy(1, controller_->eventInfo())) {
        return true;
    }
    gameRunner_->showBuyEnergyRoute();
    return false;
}

bool MergeMechanics::consumeCellContent(MergeCell& cell) {
    if (rules_->isBlockedContent(cell) || !MergeRules::isConsumableItem(*cell.item())) {
        return false;
    }
    // Collecting and the tutorial call read the cell's content, so both come before it is
    // destroyed.
    collectConsumables(cell);
    gameRunner_->tutorialsLogic().onItemCollected(cell);
    destroyContent(cell);
    makeCellSelected(nullptr);
    onMoveMade();
    return true;
}

// Pays out but leaves the content in place. A mixer without a batch relies on this to stay on the
// board; consumeCellContent removes the item itself.
void MergeMechanics::collectConsumables(const MergeCell& cell) {
    collectFixedConsumables(*cell.content, cell.item()->mergeConsumableType,
                            MergeConsumableSource::PickFromBoard,
                            rules_->getMergeItemInfo(cell).consumeAmount);
}

void MergeMechanics::collectFixedConsumables(const MergeCellContent& content,
                                             MergeConsumableType type, MergeConsumableSource source,
                                             int amount) {
    gameRunner_->mergeConsumablesActions().collectConsumables(
        content.item->serializeId(), type, source, amount, view().getWorldPosition(content));
}

void MergeMechanics::speedUpCell(MergeCell* cell, int64_t timeAmount) {
    if (!cell || !rules_->canHaveTimeConstraint(*cell)) {
        return;
    }
    MergeCellContent& content = *cell->content;
    // Time is skipped by moving the last respawn into the past: one that was 100 ago counts as 600
    // ago after a timeAmount of 500. The refresh in onCustomActionFinished then works out charges
    // and wait from it.
    content.lastItemRespawn = content.lastItemRespawn - timeAmount;
    if (content.tag == MergeCellContentTag::NeedsMinBatchRespawned) {
        content.tag = MergeCellContentTag::None;
    }
    onCustomActionFinished(*cell);
}

void MergeMechanics::onCustomActionFinished(MergeCell& cell) {
    refreshCellContent(cell);
    updateActiveCellInfo();
    onMoveMade();
}

void MergeMechanics::rechargeAllGenerators() {
    for (const MergeCell& generator : controller_->getGeneratorCellsFromBoard()) {
        // speedUpCell needs the table's own mutable cell, hence the lookup by coordinates; it
        // ignores a null result.
        speedUpCell(getCell(generator.coordinates),
                    MergeRules::getFullSpeedUpDuration(*generator.item()));
    }
}

void MergeMechanics::recalculateContentState() {
    // Must come before the loop, because updateIdleState compares each chest with
    // gameState.chestBeingOpened.
    updateGameAndBlockedCellsStatus();
    for (MergeCell& cell : *table_) {
        refreshCellContent(cell);
    }
}

void MergeMechanics::updateGameAndBlockedCellsStatus() {
    // Everything starts from defaults, so freeCells also stays at its default until the next
    // updateTimeConstraints counts it.
    gameState = {};
    const int floor = currentFloor();
    MergeItems known;
    for (const MergeCell& cell : *table_) {
        if (!hasSomethingInCell(&cell)) {
            continue;
        }
        known.push_back(cell.item());
        if (MergeRules::isLockedChestBeingOpened(*cell.content)) {
            gameState.chestBeingOpened = cell.coordinates;
        }
        // Known items and the chest being opened are gathered from all floors, hints and the
        // generator point only from the current one.
        if (cell.coordinates.z != floor) {
            continue;
        }
        addHintCandidate(cell);
        if (MergeRules::canProduceItems(*cell.content) == MergeProducedByInteraction::Click &&
            !rules_->isBlockedContent(cell)) {
            // Overwritten on each match, so the last ready generator in cell order is the one
            // kept.
            gameState.generatorPoint = cell.coordinates;
        }
    }
    for (const Ref<MergeCellContent>& stored : table_->inventory) {
        if (MergeRules::isLockedChestBeingOpened(*stored)) {
            // The point lies outside the table, so chestBeingOpened is set without marking a chest
            // on the board as the one being opened.
            gameState.chestBeingOpened = INVENTORY_CONTENT_POINT;
        }
    }
    gameState.setHint(gameState.hintBuilder.getHint());
    gameState.hasPendingContent = nextPendingContent_ != nullptr;
    DiscoveriesManager::Instance().addKnownItems(known);
}

void MergeMechanics::addHintCandidate(const MergeCell& cell) {
    if (!MergeRules::getProducedOnMerge(*cell.content)) {
        return;
    }
    if (rules_->isBlockedContent(cell)) {
        gameState.hintBuilder.addBlockedPoint(cell.coordinates, *cell.item());
    } else if (!rules_->hasItemRequiredForTask(cell)) {
        gameState.hintBuilder.addMoveAblePoint(cell.coordinates, *cell.item());
    }
}

void MergeMechanics::showHint() {
    // No hint appears while an item is held, or unless both points of the pair are set.
    if (!gameState.hintA || !gameState.hintB || view().heldPoint()) {
        return;
    }
    const MergeCell* a = getCell(*gameState.hintA);
    const MergeCell* b = getCell(*gameState.hintB);
    // The points date from the last rebuild of gameState, and the cells may have been emptied
    // since.
    if (hasSomethingInCell(a) && hasSomethingInCell(b)) {
        view().showHint(*a->content, *b->content);
    }
}
