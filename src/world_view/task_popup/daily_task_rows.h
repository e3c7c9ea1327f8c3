#pragma once

#include "app/widgets/backward_timer.h"
#include "platform/ui/widgets.h"
#include "world_view/task_popup/prize_info_button.h"
#include "world_view/task_popup/task_one_row.h"

/// The row of one of the day's five board tasks.
class DailyTaskOneRow : public TaskOneRow {
protected:
    void createRow() override;
    void showTask(std::string_view title, int progress, int goal);

private:
    Child<Label> taskTitle_{this, "taskTitle"};
    Child<CandyButton> doItButton_{this, "doIt"};
    Child<ProgressBar> progressBar_{this};
    Child<Label> progressLabel_{this, "progress/label"};
    Child<SceneObject> canFinishTaskPin_{this, "canFinishTaskPin"};
};

/// The row of the day's task against the clock.
class DailyTimerTaskOneRow : public DailyTaskOneRow {
private:
    void createRow() override;

    Child<BackwardTimer> taskTimer_{this};
};

/// The prize of one step of the video ladder.
class RewardBox : public Component {
public:
    void init(const std::vector<MergeItemQuantity>& prizes, SceneObject& infoWidgetPlace);
    void setDone(bool isDone) { checkMark_->setActive(isDone); }
    /// Pulses for ever.
    void startAnimation();
    Task<void> launchPrizesAnimation();

private:
    Task<void> prizeAnimationTask(int index);

    Child<Widget> boxHolder_{this};
    Child<PrizeInfoButton> info_{this};
    Child<SceneObject> checkMark_{this, "checkMark"};
};

NAMED_ENUM(TaskStatusLayout, FreeStepAvailable, VideoStepAvailable, Completed);

/// The row of the day's ladder of rewarded videos.
class DailyVideoTaskOneRow : public TaskOneRow {
public:
    Task<void> prepareToRemove() override;

private:
    void createRow() override;
    void initPrizeBoxes();

    Child<Label> taskTitle_{this, "taskTitle"};
    Child<CandyButton> watchButton_{this, "watchButton"};
    Child<CandyButton> claimButton_{this, "claimButton"};
    Child<StateLayout> taskStatusLayout_{this};
    Child<BackwardTimer> timer_{this};
    std::vector<Ref<RewardBox>> prizeBoxes_;
};
