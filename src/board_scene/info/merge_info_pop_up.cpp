/*
 * Fills a pop-up about one item with grids of related items and sizes its frame to them.
 * MergeInfoPopUp::init picks a list for each block by the block's type, and the block makes the
 * widgets and its title, or hides when it has none. Only then can the frame be fitted, as the
 * height of the table depends on what the blocks show.
 */
#include "board_scene/info/merge_info_pop_up.h"

#include <algorithm>

#include "board/discoveries/discoveries_manager.h"
#include "board/offers/board_task_item_offer_manager.h"
#include "board/rules/merge_rules.h"
#include "catalog/items_list.h"
#include "core/text/translation.h"

REGISTER_COMPONENT(MergeInfoBlock);
REGISTER_COMPONENT(MergeInfoPopUp);

namespace {

using enum MergeInfoBlockType;

bool produces(const MergeItem& item) {
    return item.productionMode != MergeItem::ProductionMode::NoProduction;
}

/// Empty for a block that does not apply to the item.
MergeItems getCorrectListForBlock(MergeInfoBlockType type, const MergeItem& item) {
    const MergeItemDependency& dependency = DiscoveriesManager::Instance().getItemDependency(item);
    switch (type) {
    // A chain of one item says nothing, so it is left out unless showInInfoPopup asks for it; from
    // two items on it is shown.
    case ThisElement:
        return dependency.mergeSiblings.size() > 1 || item.showInInfoPopup
                   ? dependency.mergeSiblings
                   : MergeItems{};
    case CreatedFrom:
        return dependency.createdFrom;
    case ProduceBlock:
        return produces(item) ? dependency.canCreate : MergeItems{};
    }
    return {};
}

} // namespace

void MergeInfoBlock::configure(const Attributes& attributes) {
    attributes.read("blockType", blockType_);
}

// Adds widgets without emptying the table first, so a second call would list the items again.
void MergeInfoBlock::initBlock(const MergeItems& itemsList, const MergeItem& selectedItem) {
    const int columns = table_->columns();
    int place = 0;
    for (const MergeItem* item : itemsList) {
        ++place;
        if (blockType_ != CreatedFrom || !item->hideInCreatedFrom) {
            generateOneItem(*item, *item == selectedItem, columns > 0 && place % columns == 0);
        }
    }
    titleLabel_->setText(title(selectedItem));
    sceneObject().setActive(!table_->children().empty());
}

void MergeInfoBlock::generateOneItem(const MergeItem& item, bool isActive, bool isLastIndexInRow) {
    KnownItemState state = DiscoveriesManager::Instance().getKnownState(item);
    // An undiscovered item is raised to NextKnownItem when it is the selected one or a source.
    // Elsewhere it stays NotKnown, which also withholds its info button flag and its production
    // mark.
    if (state == KnownItemState::NotKnown && (isActive || blockType_ == CreatedFrom)) {
        state = KnownItemState::NextKnownItem;
    }
    const bool isShown = state != KnownItemState::NotKnown;
    instantiate<MergeItemInfoWidget>("mergeInfoItem", *table_)
        ->init(
            {.item = &item,
             .isActive = isActive,
             .isNeedToShowInfo = isShown && blockType_ != ThisElement,
             .isLastIndexInRow = isLastIndexInRow,
             .blockType = blockType_,
             .knownItemState = state,
             .isProductionItem = isShown && produces(item),
             .taskItemOffer = BoardTaskItemOfferManager::Instance().findOffer(item.serializeId())});
}

std::string MergeInfoBlock::title(const MergeItem& selectedItem) const {
    switch (blockType_) {
    case ThisElement:
        // The chain is headed by the name of its group, so the item's groupId must be one that
        // ItemsList knows.
        return Translation::_(ItemsList::Instance().getGroup(selectedItem.groupId)->displayName);
    case CreatedFrom:
        return Translation::_("Created from");
    case ProduceBlock:
        return Translation::_("Produces");
    }
    return {};
}

void MergeInfoPopUp::configure(const Attributes& attributes) {
    PopUp::configure(attributes);
    attributes.read("maxContentHeight", maxContentHeight_);
}

void MergeInfoPopUp::init(const MergeItem& item) {
    setTitle(Translation::_(item.displayName));
    for (MergeInfoBlock* block : mainTable_->findAll<MergeInfoBlock>(true)) {
        block->initBlock(getCorrectListForBlock(block->mergeInfoBlockType(), item), item);
    }
    fitFrameToBlocks();
    scrollView_->resetPosition();
}

// Keeps the space around the scroll view and limits only the content. With a frame of 500 and a
// scroll view of 400 the margins are 100; for a limit of 600, blocks 300 high give a frame of 400,
// and blocks 900 high give 700 and scroll.
void MergeInfoPopUp::fitFrameToBlocks() {
    // The heights below are read from the layout, so it has to be up to date first; the second
    // call applies the new height.
    frame_->layOut();
    const float margins = frame_->height() - scrollView_->height();
    frame_->setHeight(std::min(mainTable_->height(), maxContentHeight_) + margins);
    frame_->layOut();
}
