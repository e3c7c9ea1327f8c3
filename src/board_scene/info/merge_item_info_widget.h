/*
 * Describes an item tile whose whole look comes from one DisplayConfig, handed to init. The named
 * children are the parts that init switches on or off, and the offer parts are filled when the
 * config carries an offer.
 */
#pragma once

#include "app/widgets/candy_button.h"
#include "board/offers/board_task_item_offer.h"
#include "board/ui/merge_item_info_button.h"
#include "catalog/merge_item_quantity.h"
#include "platform/ui/widgets.h"

// A scoped enum has int beneath it by default, so this declaration is enough to store one by
// value.
enum class KnownItemState;

NAMED_ENUM(MergeInfoBlockType, ThisElement, CreatedFrom, ProduceBlock);

/// One item in a block of the info pop-up, which also sells it while it is on offer.
class MergeItemInfoWidget : public Component {
public:
    struct DisplayConfig {
        // Must not be null, as init dereferences it unchecked.
        const MergeItem* item;
        /// The pop-up is about this item.
        bool isActive;
        bool isNeedToShowInfo;
        bool isLastIndexInRow;
        // The level badge and the arrow to the next level show for ThisElement alone.
        MergeInfoBlockType blockType;
        KnownItemState knownItemState;
        bool isProductionItem;
        std::optional<BoardTaskItemOfferInfo> taskItemOffer;
    };

    void init(const DisplayConfig& config);

private:
    void setKnownState(const MergeItem& item, KnownItemState itemState);
    void showOffer(const MergeItem& item, const BoardTaskItemOfferInfo& offer);
    Task<void> onBuyOfferButtonClick(MergeItemQuantity offered);

    Child<StateLayout> stateLayoutIsActive_{this, "plate"};
    Child<SpriteWidget> iconSprite_{this, "icon"};
    Child<SceneObject> unknownMark_{this, "unknown"};
    Child<SceneObject> creatorMark_{this, "creator"};
    Child<SceneObject> nextArrow_{this, "next"};
    Child<SceneObject> levelBadge_{this, "level"};
    Child<Label> labelNumber_{this, "levelNumber"};
    Child<MergeItemInfoButton> infoButton_{this};
    Child<SceneObject> offer_{this, "offer"};
    Child<CandyButton> buyOfferButton_{this, "buyOffer"};
};
