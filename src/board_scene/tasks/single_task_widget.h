#pragma once

#include "board_scene/tasks/board_task_hero_viewer.h"
#include "board_scene/tasks/board_task_requirements_viewer.h"
#include "board_scene/tasks/tasks_view_widget.h"
#include "economy/rewards/ui/prize_viewer.h"

class ITaskController;

/// One board task: who asks for what, and for which prize. Its button hands the task in.
class SingleTaskWidget : public IBoardSingleTaskWidget {
public:
    void setTask(Ref<IBoardTask> newTask) override;
    int order() const override {
        return isSettled() ? settledOrder_ : IBoardSingleTaskWidget::order();
    }
    GGButton* completeButton() const override { return completeTaskButton_.get(); }
    SceneObject* completeOverlay() const override { return completeTaskOverlay_.get(); }
    SignalVoid* onInfoClick() const override { return &requirementsViewer_->onInfoClick; }
    WidgetLayout currentLayout() const { return currentLayout_; }

    /// Does nothing unless the task can be finished and the panel is free.
    Task<void> finishTask();
    /// For a skip that is paid for: at once, even while the panel is held; takes and pays nothing.
    void skipTask();

protected:
    void onInit() override;
    virtual Task<void> onTaskFinishAction();
    /// Once its task is finished or skipped, it stays as it is until the panel removes it.
    bool isSettled() const { return currentLayout_ == WidgetLayout::CompleteNoButton; }

private:
    void refreshLayout();
    void setWidgetLayout(WidgetLayout value);
    void settle();
    Task<void> payCurrency();

    Child<StateLayout> layout_{this};
    Child<BoardTaskRequirementsViewer> requirementsViewer_{this};
    OptionalChild<BoardTaskHeroViewer> heroViewer_{this};
    Child<GGButton> completeTaskButton_{this, "complete"};
    Child<SceneObject> completeTaskOverlay_{this, "completeOverlay"};
    Child<SceneObject> prizeViewers_{this, "prizeItems"};
    OptionalChild<PrizeViewer> taskPrizeCurrency_{this, "prizeCurrency"};

    Ref<ITaskController> taskController_;
    WidgetLayout currentLayout_ = WidgetLayout::Normal;
    int settledOrder_ = 0;
};
