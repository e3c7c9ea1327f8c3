#pragma once

#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite_widget.h"

class PiggyEventManager;

NAMED_ENUM(EventGoalState, ToAchieve = 1, Achieved = 2);

/// One mark along an event's bar: an amount, still to reach or reached.
class PiggyEventGoal : public Component {
public:
    void initCrystalsLabel(int crystalsAmount);
    void changeGoalState(bool isClaimed);
    float getIconSize() const { return widget_->rect().width(); }
    Ref<Sprite> getItemSprite() const { return itemSprite_->sprite(); }
    GGButton* button() const { return button_.get(); }
    /// Where the goal's info widget goes; may be missing.
    SceneObject* infoWidgetPlace() const { return infoWidgetPlace_.get(); }

private:
    Child<StateLayout> eventGoalStateLayout_{this};
    Child<Widget> widget_{this, "widget"};
    Child<SpriteWidget> itemSprite_{this, "itemSprite"};
    OptionalChild<CandyLabel> crystalsLabel_{this, "crystalsLabel"};
    OptionalChild<GGButton> button_{this, "button"};
    OptionalChild<SceneObject> infoWidgetPlace_{this, "infoWidgetPlace"};
};

/// An event's progress bar, whose marks stand along it in proportion to their amounts.
class PiggyEventBar : public Component {
public:
    static constexpr int REWARD_MARKS = 3;

    /// Each mark at its amount out of the bar's full amount.
    void setItemsPositions(const std::vector<SceneObject*>& items,
                           const std::vector<int>& crystalsRequired, int maxCrystalsInBar) const;
    static void setNewPositionForItem(SceneObject& item, int crystalsRequire, int crystalsMax,
                                      float barWidth, float startPos);
    static float getPositionAlongBar(int crystalRequired, int crystalAmount, float barSize);
    void setRewardsPositions(const PiggyEventManager& manager) const;
    /// Fills the bar for the Gems Bank.
    void init() const;

    PiggyEventGoal& minGoal() const { return *minGoal_; }
    PiggyEventGoal& maxGoal() const { return *maxGoal_; }
    ProgressBar& progressRunner() const { return *progressRunner_; }
    std::vector<SceneObject*> rewardsTransforms() const;
    std::vector<SceneObject*> crystalsTransforms() const;

private:
    Child<PiggyEventGoal> minGoal_{this, "minGoal"};
    Child<PiggyEventGoal> maxGoal_{this, "maxGoal"};
    Child<ProgressBar> progressRunner_{this, "progressRunner"};
    /// The marks of the free prizes, in their order.
    OptionalChild<SceneObject> reward0_{this, "prize0"};
    OptionalChild<SceneObject> reward1_{this, "prize1"};
    OptionalChild<SceneObject> reward2_{this, "prize2"};
};
