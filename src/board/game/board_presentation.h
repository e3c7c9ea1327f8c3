#pragma once

#include <optional>
#include <string>

#include "board/model/merge_table.h"
#include "board/model/table_areas.h"
#include "board/rules/merge_item_info.h"
#include "platform/base/task.h"

enum class IdleAnimationsType { Normal, Frequent };

/// Whether stairs would take the item that is held over them.
enum class TransitionStatus { Allowed, Restricted, None };

/// All that an open board asks of its screen. The board changes its model first and then makes
/// these calls, and waits for none of them but the flight of task items.
///
/// Each does nothing unless overridden, so a plain instance runs a board without a screen. A call
/// about a content that is not drawn does nothing either.
class BoardPresentation : public Object {
public:
    using Content = const MergeCellContent&;

    /// Lays the board out and binds the info panel, before anything else is asked.
    virtual void startGame() {}

    // Contents

    virtual void renderInitialTable(const MergeTable&) {}
    virtual bool hasRenderer(Content) const { return true; }
    /// Where the content is drawn, in world space.
    virtual std::optional<Vec2> getWorldPosition(Content) const { return std::nullopt; }
    virtual void showFlyAnimation(Content, Point /*target*/) {}
    virtual void destroyContent(Content, Point /*at*/) {}
    virtual void destroyContentOverUi(Content, TableUICoordinates /*at*/) {}
    /// The cell's new content pops up in its place.
    virtual void createMergeResult(const MergeCell&) {}
    /// The cell's new content jumps out of `start`, where its producer, if any, is bumped.
    virtual void createProducedItem(const MergeCellContent* /*producer*/, const MergeCell&,
                                    Point /*start*/) {}
    virtual void createOutOfStorageItem(const MergeCell&) {}
    virtual void showUnblockCellAnimation(Content) {}
    virtual void showSelectionAnimation(Content) {}
    virtual void showHint(Content, Content) {}
    virtual void playAllIdleAnimations(Content) {}
    virtual void updateTimeConstraint(Content) {}
    virtual void onIdleStateChange(Content) {}
    virtual void updateTaskOverlay(const MergeCell&) {}
    /// The destination is in cells of the floor shown.
    virtual Task<void> flyAndDestroyTaskItems(Ref<MergeCellContent>, Point /*start*/,
                                              Vec2 /*destination*/) {
        return completedTask();
    }

    // The player's hand

    virtual bool isTrackingTouch() const { return true; }
    /// The cell of the item that the player is holding.
    virtual std::optional<Point> heldPoint() const { return std::nullopt; }
    virtual void startItemDrag(Content) {}
    virtual void setDragPosition(Content, Vec2 /*position*/) {}
    virtual void setContentMergeable(Content, bool) {}
    virtual void onMoveStart() {}
    virtual void onMoveEnd() {}

    // Mixers

    virtual void showMixerOverlay(Content) {}
    virtual void hideMixerOverlay(Content) {}
    virtual void showItemPopUp(Content) {}
    virtual void hideItemPopUp(Content) {}
    virtual void invertPopUpState(Content) {}
    virtual void refreshItemPopUp(Content) {}

    // Selection and the info panel

    virtual void setCellSelectionPoint(const MergeCell&) {}
    /// Hides the marker and leaves the panel as it is.
    virtual void removeCellSelection() {}
    virtual void hideSelectedCell(bool /*showUndo*/) {}
    virtual void setSelectedCellInfo(const MergeItem&, const MergeItemInfo&) {}
    virtual void updateSelectedCellActions(Ref<MergeCellContent>, const MergeItemInfo&) {}
    virtual void openMergeInfoPopUp(const MergeItem&) {}
    virtual void showMessage(const std::string& /*text*/) {}

    // Pending content and the inventory

    /// The cell lies outside the board, and is empty when nothing waits.
    virtual void showNextPendingContent(const MergeCell&, int /*count*/) {}
    virtual void showOutOfStorageAnimation() {}
    virtual void showPutInStorageAnimation() {}
    virtual void activateInventoryTaskPin(bool) {}

    // Stairs and clouds

    virtual void renderStairs(const TableStairsInfo&) {}
    virtual void updateStairsStatus(const TableStairsInfo&, TransitionStatus) {}
    virtual void renderCloud(const TableCloudInfo&) {}
    virtual void markCloudAsCanUnlock(const TableCloudInfo&) {}
    virtual void destroyCloud(const TableCloudInfo&) {}

    virtual void playBlockedItemSound() {}
    virtual void playSwapSound() {}

    // Tutorial arrows

    virtual void hideTutorialArrow() {}
    virtual void showTutorialPendingContent() {}
    virtual void setTutorialArrowVisibility(bool) {}
    virtual void showTutorialMerge(Point /*from*/, Point /*to*/) {}
    virtual void showTutorialClick(Point) {}
};
