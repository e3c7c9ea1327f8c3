#pragma once

#include "app/scenes/pop_up.h"
#include "board_scene/info/merge_item_info_widget.h"
#include "catalog/merge_item.h"

/// One titled grid of items in the info pop-up.
class MergeInfoBlock : public Component {
public:
    MergeInfoBlockType mergeInfoBlockType() const { return blockType_; }
    /// It hides itself when there is nothing to show.
    void initBlock(const MergeItems& itemsList, const MergeItem& selectedItem);

private:
    void configure(const Attributes& attributes) override;
    void generateOneItem(const MergeItem& item, bool isActive, bool isLastIndexInRow);
    std::string title(const MergeItem& selectedItem) const;

    Child<Grid> table_{this};
    Child<Label> titleLabel_{this, "blockTitle"};
    MergeInfoBlockType blockType_ = MergeInfoBlockType::ThisElement;
};

/// Explains one item: its chain as far as it is discovered, its sources and its products.
class MergeInfoPopUp : public PopUp {
public:
    void init(const MergeItem& item);

private:
    void configure(const Attributes& attributes) override;
    void fitFrameToBlocks();

    Child<Widget> frame_{this, "frame"};
    Child<ScrollView> scrollView_{this};
    Child<Table> mainTable_{this, "blocks"};
    /// Blocks that are higher than this together scroll.
    float maxContentHeight_ = 0;
};
