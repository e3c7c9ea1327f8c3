#pragma once

#include "app/widgets/gg_button.h"
#include "board/ui/merge_item_info_button.h"
#include "core/callbacks/signal.h"
#include "economy/rewards/ui/prize_viewer.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "events/train/player_train_shipments.h"
#include "framework/ads/rewarded_video_button.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/named_enum.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"

class IMergeTableController;

NAMED_ENUM(TrainItemLayout, RequiredItem, RequiredItemVideo, RequiredItemCrystals, CommonPrizeItem,
           PremiumPrizeItem, PremiumPrizeItemLocked, PremiumPrizeItemLockedCrystals, CollectItem,
           ReadyItem);
NAMED_ENUM(TrainMoveDirection, ToRight, ToLeft);

/// One trailer of a delivery: it carries an item that the player loads, or a prize. It only
/// chooses what to offer, and reports each press with its own index in the train.
class ItemFreightCar : public Component {
public:
    void initRequiredItem(int index, const TrainRequiredItemInfo& itemInfo,
                          Ref<IMergeTableController> tableController,
                          const SubjectContextRef& context);
    void initPrizeItem(int index, const TrainPrizeItemInfo& prizeInfo);
    void updateLayoutState(const TrainRequiredItemInfo& itemInfo,
                           const IMergeTableController& tableController);
    /// The pictures face left; a train that moves right mirrors them.
    void setMoveDirection(TrainMoveDirection direction);
    void unlockPrize();
    void hideBuyItemButtons();
    void showInfoPopup();
    /// Where its prize list opens: above the strip, which would clip it.
    void setInfoWidgetLayer(SceneObject& layer) { infoWidgetLayer_ = &layer; }

    bool isUnlocked() const { return isUnlocked_; }
    void setUnlocked(bool unlocked) { isUnlocked_ = unlocked; }
    int freightCarId() const { return freightCarId_; }
    PrizeViewer& prizeViewer() const { return *itemPrizeViewer_; }
    /// Null while the load button is not shown.
    GGButton* collectItemButtonForTutorial() const;

    SignalInt signalOnBuyItemCrystalsClick;
    SignalInt signalOnGetItemVideoClick;
    SignalInt signalOnUnlockPrizeClick;
    SignalInt signalOnCollectItemClick;
    SignalInt signalOnGetPrizeItemForCrystalsClick;

private:
    void onWatchVideoButtonClick();
    void onGetPrizeItemForCrystalsClick();
    void hideInfoWidget() const;
    void onDestroyed() override;

    Child<PrizeViewer> itemPrizeViewer_{this, "itemPrizeViewer"};
    Child<PrizeViewer> lockedItemPrizeViewer_{this, "lockedItemPrizeViewer"};
    Child<StateLayout> itemLayout_{this};
    Child<SpriteWidget> freightCarSprite_{this, "freightCarSprite"};
    Child<MergeItemInfoButton> infoButton_{this, "infoButton"};
    Child<RewardedVideoButton> watchVideoButton_{this, "watchVideoButton"};
    Child<GGButton> crystalsButton_{this, "crystalsButton"};
    Child<Label> crystalsLabel_{this, "crystalsLabel"};
    Child<GGButton> collectItemButton_{this, "collectItemButton"};
    Child<GGButton> prizeInfoButton_{this, "prizeInfoButton"};
    Child<Widget> prizeInfoWidgetPlace_{this, "prizeInfoWidgetPlace"};

    bool isUnlocked_ = false;
    int freightCarId_ = 0;
    bool canUpdateLayoutState_ = true;
    bool isPrizeInfoShown_ = false;
    bool isPrizeCar_ = false;
    Weak<PrizeViewersInfoWidget> infoWidget_;
    Weak<SceneObject> infoWidgetLayer_;
    TrainPrizeItemInfo prizeItemInfo_;
    TrainRequiredItemInfo itemInfo_;
};
