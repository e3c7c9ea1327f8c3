#pragma once

#include "avatar/avatar_decor_items.h"
#include "core/callbacks/signal.h"
#include "platform/base/weak.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"

class GGButton;
class Label;
class LockedItemRequirementsWidget;

/// The twelve looks of a variant's cell: how it is had, whether the player can pay for it now, and
/// whether it is selected.
NAMED_ENUM(DecorItemWidgetState, BoughtNormal, BoughtSelected, CoinsNormal, CoinsSelected,
           NotEnoughCoinsNormal, NotEnoughCoinsSelected, SteppedVideoNormal, SteppedVideoSelected,
           CrystalsNormal, CrystalsSelected, NotEnoughCrystalsNormal, NotEnoughCrystalsSelected);

/// One variant in the avatar's decor chooser: its picture to select it, its price to buy it, and
/// its lock. A locked variant shows what opens it instead of being selected.
class AvatarDecorItem : public Component {
public:
    /// Where the lock card stands from the cell.
    static constexpr Vec2 INFO_WIDGET_OFFSET{-280, 30};

    /// The lock card goes under `unlockInfoHolder`, over the list.
    void init(const DecorItemInfo& itemInfo, Ref<Sprite> icon, SceneObject& unlockInfoHolder);

    const std::string& itemStateId() const { return itemInfo_.stateId; }
    const DecorItemInfo& itemInfo() const { return itemInfo_; }
    DecorItemInfo& itemInfo() { return itemInfo_; }
    GGButton& itemSelectButton() const { return *selectButton_; }
    GGButton& itemBuyButton() const { return *buyButton_; }
    bool isSelected() const { return isSelected_; }
    bool isUnlockInfoShown() const { return isUnlockInfoShown_; }

    void setSelected(bool selected);
    void refreshItemWidgetLayout();
    void refreshItemAvailabilityLayout();
    DecorItemWidgetState widgetState() const;

    Signal<std::string> onDecorItemSelectClick;
    Signal<std::string> onDecorItemBuyClick;

private:
    void configure(const Attributes& attributes) override;
    void onSelectClick();
    void toggleUnlockInfo();

    Child<SpriteWidget> itemIcon_{this, "itemIcon"};
    Child<StateLayout> itemWidgetLayout_{this};
    Child<StateLayout> itemAvailabilityLayout_{this, "availability"};
    Child<GGButton> selectButton_{this, "selectButton"};
    Child<GGButton> buyButton_{this, "buyButton"};
    Child<Label> coinsPrice_{this, "coinsPrice"};
    Child<Label> crystalsPrice_{this, "crystalsPrice"};
    Child<SpriteWidget> coinIcon_{this, "coinIcon"};
    Child<SpriteWidget> crystalIcon_{this, "crystalIcon"};

    std::string decorUnlockInfoTemplate_ = "lockedItemRequirements";
    DecorItemInfo itemInfo_;
    Weak<SceneObject> unlockInfoWidgetHolder_;
    Weak<LockedItemRequirementsWidget> unlockInfoWidget_;
    bool isSelected_ = false;
    bool isUnlockInfoShown_ = false;
};
