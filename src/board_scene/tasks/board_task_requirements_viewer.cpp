/*
 * Fills the row of items that a task asks for and finds where each handed-in item should fly.
 * Quantities are turned into running totals before the viewers get them, because each viewer
 * compares its amount with the whole count on the board. The viewers are looked up in the scene on
 * each use rather than stored, so init must have filled them before flights are paired.
 */
#include "board_scene/tasks/board_task_requirements_viewer.h"

#include <algorithm>
#include <map>

#include "platform/base/lists.h"
#include "task_catalog/task.h"

REGISTER_COMPONENT(BoardTaskRequirementsViewer);

std::vector<MergeItemQuantity>
BoardTaskRequirementsViewer::normalizeQuantities(std::vector<MergeItemQuantity> quantities) {
    std::map<std::string, int> totals;
    for (MergeItemQuantity& row : quantities) {
        // Rows of A 1, B 1, A 2 become A 1, B 1, A 3. The order of the rows is kept.
        row.amount = totals[row.mergeItemSerializationId] += row.amount;
    }
    return quantities;
}

void BoardTaskRequirementsViewer::init(const ITask& task, IMergeTableController& tableController,
                                       const SubjectContextRef& context) {
    MergeItemViewerController::initMergeItemViewer(
        sceneObject(), normalizeQuantities(task.mergeItems()), tableController, context);
    const int rows =
        std::clamp(Lists::count(task.mergeItems()), 1, static_cast<int>(ItemsLayout::ThreeItems));
    itemsLayout_->setState(static_cast<ItemsLayout>(rows));
    for (MergeItemRequirementViewer* viewer : itemViewers()) {
        viewer->itemInfoButton().signalOnClick.AddListener(this, onInfoClick);
    }
}

void BoardTaskRequirementsViewer::setRefresh(bool canRefresh) {
    for (MergeItemRequirementViewer* viewer : itemViewers()) {
        viewer->canRefresh = canRefresh;
    }
}

std::vector<FinishAnimationParameters> BoardTaskRequirementsViewer::appendDestinationPositions(
    const std::vector<MergeItemLocation>& itemLocations) const {
    // A local list from which viewers are struck off as they are paired. For items A, A, C and
    // viewers A, A, B, each A gets its own viewer and C flies to the middle object, this row
    // itself.
    std::vector<MergeItemRequirementViewer*> unpaired = itemViewers();
    std::vector<FinishAnimationParameters> flights;
    for (const MergeItemLocation& location : itemLocations) {
        // An item without a viewer flies too: left on the open board, it would be saved back.
        const SceneObject* target = &sceneObject();
        const auto viewer =
            std::ranges::find(unpaired, location.item, &MergeItemRequirementViewer::mergeItem);
        if (viewer != unpaired.end()) {
            // The target is taken before the erase, which invalidates the iterator.
            target = &(*viewer)->sceneObject();
            unpaired.erase(viewer);
        }
        flights.push_back({location, target->worldPosition()});
    }
    return flights;
}

std::vector<MergeItemRequirementViewer*> BoardTaskRequirementsViewer::itemViewers() const {
    return sceneObject().findAll<MergeItemRequirementViewer>(true);
}
