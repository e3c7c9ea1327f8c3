#pragma once

#include "catalog/merge_item.h"
#include "catalog/merge_item_quantity.h"
#include "framework/subjects/subject_context.h"

class IMergeTableController;

/// Shows an amount of an item.
class IMergeItemQuantityViewer {
public:
    virtual ~IMergeItemQuantityViewer() = default;

    /// As things stand on the board now.
    virtual void init(IMergeTableController& tableController,
                      const MergeItemQuantity& itemQuantity) = 0;
    /// Following the board until the context ends.
    virtual void initInteractive(const SubjectContextRef& context,
                                 IMergeTableController& tableController,
                                 const MergeItemQuantity& itemQuantity) = 0;
    virtual void setVisible(bool value) = 0;
};

/// Shows an item.
class IMergeItemViewer {
public:
    virtual ~IMergeItemViewer() = default;

    virtual void init(const MergeItem& item) = 0;
    virtual void setVisible(bool value) = 0;
};

/// Fills the viewers below a `row` from a list, in order, and hides those left over. A fault, such
/// as an item that the catalog lacks, is logged and leaves the later viewers as they were.
namespace MergeItemViewerController {

/// With a context, the viewers follow the board.
void initMergeItemViewer(SceneObject& row, const std::vector<MergeItemQuantity>& items,
                         IMergeTableController& tableController,
                         const SubjectContextRef& context = {});
void initMergeItemViewer(SceneObject& row, const MergeItems& items);

/// Throws if the catalog lacks it.
const MergeItem& requireItem(const MergeItemQuantity& quantity);

} // namespace MergeItemViewerController
