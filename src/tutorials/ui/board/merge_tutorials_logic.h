#pragma once

#include "board/game/board_tutorials.h"
#include "board/model/merge_table.h"
#include "catalog/merge_item.h"
#include "framework/subjects/subject.h"
#include "platform/base/weak.h"

class MergeGameRunner;
class MergeLevelScene;
class MergeLevelTutorial;
class MergeMechanics;
class PopUp;
class TutorialProgress;

/// The tutorials of an open board. After every move it tries them in one fixed order, and the first
/// that takes the player's attention ends that pass. It also tells running lessons what happens.
class MergeTutorialsLogic final : public IBoardTutorials {
public:
    /// Makes one for the scene's game.
    static void install(MergeLevelScene& scene);
    /// Null for a game that has no scene.
    static MergeTutorialsLogic* of(const MergeGameRunner& gameRunner);

    explicit MergeTutorialsLogic(MergeLevelScene& scene);

    Subject<const MergeItem*> signalOnItemMerged;
    Subject<MergeCell> signalOnItemProduced;
    Subject<MergeCell> signalOnItemCollected;
    Subject<> signalOnItemMovedBetweenFloors;
    /// At the start of every pass, before any lesson is tried.
    Subject<> signalOnMoveEnd;

    void allowTutorials() override { areTutorialAllowed_ = true; }
    void setTaskPopUpOpened(bool isOpened) override { isTaskPopUpOpened_ = isOpened; }
    void onCellSelected() override;
    void onItemProduced(const MergeCell& cell) override;
    void onItemMerged(const MergeItem& result) override;
    void onItemCollected(const MergeCell& cell) override { signalOnItemCollected.emit(cell); }
    void onItemMovedBetweenFloors() override { signalOnItemMovedBetweenFloors.emit(); }
    void onPendingContentCollected(const MergeItem& item) override;
    void onMoveEnd(MergeGameState& gameState) override;

    /// Starts the very first lesson, which no pass tries, if it is due. Its end allows the others.
    bool startHowToMerge();

    /// Leads through the merges of a chain, counting them in the tutorial's step. False when there
    /// is no pair to show, or when the last item is made, which finishes the tutorial.
    bool playMergeTutorial(TutorialProgress& status, const MergeItems& tutorialItems);
    /// Moves the hand over a pair of that item; false if there is none.
    bool showMergeHintForItem(const MergeItem& item, std::optional<Point> pointAPreference = {});

    MergeLevelScene& scene() const;

    /// The lesson that holds the board back now. A non-blocking one does so without the manager's
    /// slot, so this is the only place that names it.
    const TutorialProgress* lessonOnScreen() const;
    void holdScreenFor(TutorialProgress& lesson);
    /// Only by the lesson that holds it: a later one may have taken the screen over.
    void releaseScreenOf(const TutorialProgress& lesson);

private:
    bool canStartTutorial() const;
    bool canStartTableTutorial() const;
    bool isCovered() const;
    void onPopUpHidden();
    bool canShowInitialMergeHelp() const;
    bool showInitialMergeHelp();
    MergeMechanics& mechanics() const;

    // In merge_tutorials_chain.cpp, beside the lessons that they start. A try's true ends the pass.

    /// Starts the lesson after a moment, unless something has come between.
    void safeStartTutorial(const Ref<MergeLevelTutorial>& lesson, TutorialProgress& tutorial);
    bool tryTutorials();
    bool firstGeneratorTutorial();
    bool firstBoardTaskTutorial();
    bool showHintTowardsTask(std::string_view groupId);
    bool thirdBoardTutorialHint();
    bool firstMapTaskTutorial();
    bool showSecondTaskGeneratorHint();
    bool showExperienceTutorial();
    bool showDecorationChestHint();
    bool showPendingItemsTutorial();
    bool inventoryTutorial();
    bool christmasMixerTutorial();
    bool showShopButtonTutorial();
    bool cloudTutorial();
    bool showTaskInfoButtonTutorial();
    bool showSellButtonTutorial();
    bool showSecondBoardTutorial();
    bool showTrainShipmentsTutorial();
    void infoButtonTutorial();
    /// Nothing to merge, and nowhere to put anything.
    bool isBoardStuck() const;

    Weak<MergeLevelScene> scene_;
    Weak<MergeGameRunner> gameRunner_;
    Weak<TutorialProgress> lessonOnScreen_;
    const MergeItem* lastMergeItem_ = nullptr;
    bool areTutorialAllowed_ = false;
    bool isTaskPopUpOpened_ = false;
    /// A pop-up has kept a pass from starting anything, so one is run when it closes.
    bool isPassOwed_ = false;
};
