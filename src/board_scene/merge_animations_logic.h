/*
 * Declares the board scene's side of BoardPresentation, the interface through which a running game
 * has its changes drawn. MergeLevelScene makes one from the game runner and the
 * MergeBasicAnimation, hands it to the runner with setAnimation, and starts the game after that.
 * The private helpers lead from a call to the table renderer, to the renderer of a single content,
 * or to the tutorial hand. The object shares both of its partners with the scene, holding the
 * runner weakly and the animation strongly.
 */
#pragma once

#include "board/game/board_presentation.h"
#include "platform/base/weak.h"

class CellContentRenderer;
class MergeBasicAnimation;
class MergeGameRunner;
class TableContentRenderer;
class TutorialArrow;
// Naming the enum is enough here: a scoped enum has a known size without its values, so
// showTutorialArrow can take it by value.
enum class TutorialArrowType;

/// Shows what an open board asks for, on the board scene.
class MergeAnimationsLogic final : public BoardPresentation {
public:
    MergeAnimationsLogic(MergeGameRunner& gameRunner, MergeBasicAnimation& animation);
    // Defined out of line, so that the smart pointer members are torn down where the
    // forward-declared classes are complete.
    ~MergeAnimationsLogic() override;

    void startGame() override;

    void renderInitialTable(const MergeTable& table) override;
    bool hasRenderer(Content content) const override;
    // The answer may be empty, so a caller has to check it before using the position.
    std::optional<Vec2> getWorldPosition(Content content) const override;
    void showFlyAnimation(Content content, Point target) override;
    void destroyContent(Content content, Point at) override;
    void destroyContentOverUi(Content content, TableUICoordinates at) override;
    void createMergeResult(const MergeCell& cell) override;
    void createProducedItem(const MergeCellContent* producer, const MergeCell& cell,
                            Point start) override;
    void createOutOfStorageItem(const MergeCell& cell) override;
    void showUnblockCellAnimation(Content content) override;
    void showSelectionAnimation(Content content) override;
    void showHint(Content a, Content b) override;
    void playAllIdleAnimations(Content content) override;
    void updateTimeConstraint(Content content) override;
    void onIdleStateChange(Content content) override;
    void updateTaskOverlay(const MergeCell& cell) override;
    // The content comes as a Ref by value, so the task can own it for as long as the flight lasts.
    Task<void> flyAndDestroyTaskItems(Ref<MergeCellContent> content, Point start,
                                      Vec2 destination) override;

    bool isTrackingTouch() const override;
    std::optional<Point> heldPoint() const override;
    void startItemDrag(Content content) override;
    void setDragPosition(Content content, Vec2 position) override;
    void setContentMergeable(Content content, bool isMergeable) override;
    // MergeBasicAnimation has a pair of the same names: its start calls the running hint off and
    // its end plans a new one, so a start without an end leaves the board without hints.
    void onMoveStart() override;
    void onMoveEnd() override;

    void showMixerOverlay(Content mixer) override;
    void hideMixerOverlay(Content mixer) override;
    void showItemPopUp(Content mixer) override;
    void hideItemPopUp(Content mixer) override;
    void invertPopUpState(Content mixer) override;
    void refreshItemPopUp(Content mixer) override;

    void setCellSelectionPoint(const MergeCell& cell) override;
    void removeCellSelection() override;
    void hideSelectedCell(bool showUndo) override;
    void setSelectedCellInfo(const MergeItem& item, const MergeItemInfo& info) override;
    void updateSelectedCellActions(Ref<MergeCellContent> content,
                                   const MergeItemInfo& info) override;
    void openMergeInfoPopUp(const MergeItem& item) override;
    void showMessage(const std::string& text) override;

    void showNextPendingContent(const MergeCell& cell, int count) override;
    void showOutOfStorageAnimation() override;
    void showPutInStorageAnimation() override;
    void activateInventoryTaskPin(bool isActive) override;

    void renderStairs(const TableStairsInfo& stairs) override;
    void updateStairsStatus(const TableStairsInfo& stairs, TransitionStatus status) override;
    void renderCloud(const TableCloudInfo& cloud) override;
    void markCloudAsCanUnlock(const TableCloudInfo& cloud) override;
    void destroyCloud(const TableCloudInfo& cloud) override;

    void playBlockedItemSound() override;
    void playSwapSound() override;

    void hideTutorialArrow() override;
    void showTutorialPendingContent() override;
    void setTutorialArrowVisibility(bool isVisible) override;
    void showTutorialMerge(Point from, Point to) override;
    void showTutorialClick(Point point) override;

private:
    // No renderer is stored in this class. MergeBasicAnimation makes it in init and drops it when
    // destroyed, so it can be had only between the two.
    TableContentRenderer& tableRenderer() const;
    /// Calls a method of the content's renderer, if it has one.
    template <class Method, class... Args>
    void tell(Content content, Method method, Args... args);
    /// Where an item of another floor enters the one shown.
    Point calculateStartingPoint(Point point) const;
    TutorialArrow& showTutorialArrow(TutorialArrowType type);

    // The runner is given this object through setAnimation. A strong reference back could keep the
    // two alive in a circle.
    Weak<MergeGameRunner> gameRunner_;
    Ref<MergeBasicAnimation> animation_;
    /// The merge that the hand is showing.
    std::optional<std::pair<Point, Point>> tutorialMerge_;
};
