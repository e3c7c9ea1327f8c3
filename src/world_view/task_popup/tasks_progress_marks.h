#pragma once

#include "platform/scene/state_layout.h"
#include "task_catalog/task_types.h"
#include "world_view/task_popup/prize_info_button.h"

NAMED_ENUM(TasksGroupState, HasTasks, Completed);

/// Stands for one group of an episode's tasks, over its stretch of the progress bar.
class TasksGroupPin : public Component {
public:
    void init(EpisodeTaskType taskType, bool isGroupCompleted);
    /// Its size at full scale.
    Vec2 size() const { return {widget_->width(), widget_->height()}; }
    /// Stands it at `x` on the bar, `lift` above its row, at that scale.
    void standAt(float x, float lift, float scale);
    /// Hops, and lands with its tick.
    void completePinAnimation();

private:
    Child<Widget> widget_{this};
    Child<StateLayout> pinLayout_{this};
    Child<StateLayout> groupIcon_{this, "groupIcon"};
};

/// A reward on the progress bar, at the task that pays it.
class TasksMilestoneReward : public Component {
public:
    /// An empty `icon` keeps the layout's.
    void init(const TransactionBenefit& benefit, SceneObject& infoWidgetPlace,
              const std::string& icon, bool isClaimed, PrizeInfoButton::Alignment infoAlignment);

private:
    Child<SpriteWidget> rewardIcon_{this};
    Child<SceneObject> claimedIcon_{this, "claimedIcon"};
    Child<PrizeInfoButton> infoButton_{this};
};
