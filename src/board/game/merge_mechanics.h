#pragma once

#include <vector>

#include "board/game/merge_consumables_actions.h"
#include "board/game/merge_game_state.h"
#include "board/rules/merge_rules.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"

class BoardPresentation;
class MergeInventoryController;
class MergeGameRunner;
enum class Booster;

/// A place off the board that takes a dragged item.
NAMED_ENUM(SpecialDropPoint, None, Inventory);

enum class MergeBubbleAction { PauseTimer, UnlockBubble, ResumeTimer };

/// An item that a finished task takes, and where it flies to.
struct FinishAnimationParameters {
    MergeItemLocation location;
    /// In cells of the floor shown, whole numbers being the centres of the cells.
    Vec2 destination;
};

/// The move engine of an open board. It changes the runner's working board, tells the presentation,
/// and ends every change with the after-move pass, which saves. Whoever calls a paid action has
/// taken its price already.
///
/// Each section below has its own source file.
class MergeMechanics final : public Object {
public:
    MergeMechanics(MergeGameRunner& gameRunner, Ref<MergeTable> table,
                   Ref<IMergeTableController> controller);

    Subject<MergeCell> signalOnCellSelected;
    /// Gives the cell that holds the result.
    Subject<MergeCell> signalOnMerge;
    Subject<> signalOnBoardTouched;

    MergeGameState gameState;
    /// What generators give whenever they can; set by tutorials.
    const MergeItem* preferredGeneratedItem = nullptr;

    // Moves: merge_mechanics.cpp

    void triggerTouchStart(Point point);
    void triggerClick(Point point);
    void onDragStart();
    void triggerDrag(Point from, Point to, SpecialDropPoint specialDropPoint);
    void triggerDrop(Point from, Point to);
    /// The location is in cells from the board's lower-left corner.
    void triggerDropSpecial(Point from, SpecialDropPoint specialDropPoint, Vec2 dropLocation);
    void makeCellSelected(MergeCell* cell);
    void updateActiveCellInfo();
    void flyContentBack(MergeCell& cell);
    /// The after-move pass. It ends the offer to undo a sale unless the move was that sale.
    void onMoveMade(bool justUndoMade = false);
    void saveCurrentTable();

    // Time and production: merge_mechanics_production.cpp

    void onGameStart();
    void onUpdate() { updateTimeConstraints(false); }
    void refreshCellContent(MergeCell& cell);
    bool produceItemsOnClick(MergeCell& cell);
    bool consumeCellContent(MergeCell& cell);
    /// Pays what the content gives, flying from where it is drawn.
    void collectFixedConsumables(const MergeCellContent& content, MergeConsumableType type,
                                 MergeConsumableSource source, int amount);
    void speedUpCell(MergeCell* cell, int64_t timeAmount);
    void rechargeAllGenerators();
    void showHint();

    // Actions on the selected cell: merge_mechanics_actions.cpp

    void sellActiveItem();
    void undoSoldItem();
    const Ref<MergeCellContent>& undoContent() const { return undoContent_; }
    void deleteActiveCell();
    void unblockActiveCell();
    void performBubbleAction(MergeBubbleAction action);
    /// Starts the selected chest's timer; false if it cannot start now.
    bool openChest();
    /// Opens the selected chest at once.
    void unlockChest();
    std::optional<LockedChestInfo> getLockedChestInfo(const MergeCell& cell) const;
    static std::string anotherChestOpeningToast();
    void openMergeInfoPopUp();

    // Boosters: merge_mechanics_boosters.cpp

    bool tryApplyBoosterToItem(const MergeCell& boosterCell, MergeCell& itemCell);

    // From the inventory, from the rewards and to the tasks: merge_mechanics_transfers.cpp

    MergeInventoryController& inventoryController() const;
    /// False when the floor shown has no free cell.
    bool returnItemToTable(const MergeCellContent& content);
    void increaseInventoryCapacity(int extraSlots, int price);
    void putPendingContentOnTable();
    /// Empties the cells at once; the after-move pass follows when all have landed.
    Task<void> flyAndRemoveItems(std::vector<FinishAnimationParameters> itemsToRemove);

    // Mixers: merge_mechanics_mixers.cpp

    void generateNewRequiredItems(MergeCellContent& mixer);
    void rerollMixerItem();

    // Searches, all in cell order: merge_mechanics_search.cpp

    /// Null outside the board, under a locked cloud and on stairs.
    MergeCell* getCell(Point point) const;
    bool hasSomethingInCell(const MergeCell* cell) const;
    bool isEmptyCell(const MergeCell* cell) const;
    /// Null unless it holds something.
    MergeCell* getSelectedCell() const;
    const MergeItem* getCurrentItem() const;
    MergeCell* findNearestFreeCell(TableUICoordinates target,
                                   const std::vector<Point>& ignore = {}) const;
    MergeCell* findNearestFilledCell(TableUICoordinates target) const;
    /// These look at the floor shown only.
    int countEmptyCellsOnTable() const;
    bool tableHasEmptyCells() const { return countEmptyCellsOnTable() > 0; }
    std::vector<MergeCell*> findCells(const Callback<bool(const MergeCell&)>& predicate) const;
    MergeCell* getActiveGenerator(const MergeItem& item) const;
    MergeCell* getActiveMixerGenerator(const MergeItem& item) const;
    MergeCell* getCellWithRequirementState(ItemRequirementState state) const;

private:
    BoardPresentation& view() const;
    int currentFloor() const;

    void triggerSecondClick(MergeCell& cell);
    /// A tap on an uncovered item that a delivery asks for opens the deliveries.
    void tryToOpenTrainTaskPopUp(const MergeCell& cell);
    void selectByTap(MergeCell& cell);
    void unselectActiveCell();
    const MergeItem* getMergedItem(const MergeCell& dragged, const MergeCell& target) const;
    void dropOffTheCells(MergeCell& from, Point to);
    void dropOnItem(MergeCell& from, MergeCell& target);
    void moveContent(MergeCell& from, MergeCell& target);
    void mergeContent(MergeCell& from, MergeCell& target, const MergeItem& result);
    void swapContents(MergeCell& from, MergeCell& target);
    void refuseDrop(MergeCell& from);
    void spawnExtraItemsOnMerge(const MergeCellContent& newContent, Point mergePoint);
    void destroyContent(MergeCell& cell);
    void replaceContent(MergeCell& cell, Ref<MergeCellContent> content);
    void throwOut(Ref<MergeCellContent> content, Point start, MergeCell& target);

    void subscribeToController();
    void updateTimeConstraints(bool isInitial);
    void destroyBubbleInCell(MergeCell& cell);
    void recalculateTimeConstraint(MergeCell& cell);
    void updateIdleState(MergeCell& cell);
    void produceItemsOnEmptySpace(MergeCell& cell);
    bool produceItemsToCell(MergeCell& cell, MergeCell* target);
    void retireProducer(MergeCell& cell);
    bool useEnergy(const MergeItem& item);
    void collectConsumables(const MergeCell& cell);
    void onCustomActionFinished(MergeCell& cell);
    void recalculateContentState();
    void updateGameAndBlockedCellsStatus();
    void addHintCandidate(const MergeCell& cell);

    bool tryApplySuperchargerBooster(MergeCell& cell);
    bool tryApplyBreakdownBooster(MergeCell& cell);
    bool tryApplyDuplicateBooster(MergeCell& cell);

    void refreshInventoryPin();
    Point pendingContentAppearPoint() const;
    void showNextPendingContent();
    void refreshPendingContent();
    MergeCell* ensureEmptyCellOnTheTable(Point point);
    MergeCell* getCellHolding(const MergeItemLocation& location) const;
    void onTaskItemsRemoved(const std::vector<MergeItemLocation>& locations);

    void onItemsChanged();
    bool tryToChargeMixerGenerator(const MergeCellContent& charge, MergeCell& mixerCell);
    void tryToGenerateNewRequiredItems(MergeCellContent& mixer);
    void updateMixers();
    void refreshMixerOverlay(const MergeCellContent& mixer);
    void hideItemPopUp(const MergeCell* cell);

    MergeCell* findFirstCell(const Callback<bool(const MergeCell&)>& predicate) const;

    Weak<MergeGameRunner> gameRunner_;
    Ref<MergeTable> table_;
    Ref<IMergeTableController> controller_;
    Ref<MergeRules> rules_;
    MergeCell* selectedCell_ = nullptr;
    /// The content sold last, for as long as that can be undone.
    Ref<MergeCellContent> undoContent_;
    Point undoPoint_;
    /// A clone of the first pending reward, as its widget shows it.
    Ref<MergeCellContent> nextPendingContent_;
};
