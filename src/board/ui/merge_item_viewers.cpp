/*
 * Pairs the viewers found below a row with the entries of a list through one shared template. The
 * two public overloads differ in the viewer interface they look for and in the callable that shows
 * an entry.
 */
#include "board/ui/merge_item_viewers.h"

#include <stdexcept>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace {

template <class Viewer, class Item, class Show>
void fillRow(SceneObject& row, const std::vector<Item>& items, Show show) {
    try {
        auto item = items.begin();
        // Three viewers and two items show two and hide the third; with five items the last two
        // are not shown.
        for (Viewer* viewer : row.findAll<Viewer>(true)) {
            const bool hasItem = item != items.end();
            if (hasItem) {
                show(*viewer, *item++);
            }
            // Comes after show, so a viewer whose show throws keeps its former visibility, as do
            // those behind it.
            viewer->setVisible(hasItem);
        }
    } catch (const std::exception& exception) {
        Log::exception(exception);
    }
}

} // namespace

void MergeItemViewerController::initMergeItemViewer(SceneObject& row,
                                                    const std::vector<MergeItemQuantity>& items,
                                                    IMergeTableController& tableController,
                                                    const SubjectContextRef& context) {
    fillRow<IMergeItemQuantityViewer>(row, items, [&](auto& viewer, const auto& quantity) {
        // Called only for its exception, which ends the row before this viewer is touched.
        requireItem(quantity);
        if (context) {
            viewer.initInteractive(context, tableController, quantity);
        } else {
            viewer.init(tableController, quantity);
        }
    });
}

void MergeItemViewerController::initMergeItemViewer(SceneObject& row, const MergeItems& items) {
    fillRow<IMergeItemViewer>(row, items,
                              [](auto& viewer, const MergeItem* item) { viewer.init(*item); });
}

const MergeItem& MergeItemViewerController::requireItem(const MergeItemQuantity& quantity) {
    const MergeItem* item = quantity.item();
    if (!item) {
        throw std::runtime_error("Missing item " + quantity.mergeItemSerializationId);
    }
    return *item;
}
