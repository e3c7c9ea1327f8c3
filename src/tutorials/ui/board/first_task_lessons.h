#pragma once

#include "platform/base/task.h"
#include "platform/base/weak.h"
#include "tutorials/ui/board/merge_level_tutorial.h"

class HeroSingleTaskWidget;
class TasksView;

// The lessons on handing tasks in and on spending what they pay.

/// Shows the item that a task asks for, and then the task's button.
class MergeTutorial_FirstBoardTask final : public MergeLevelTutorial {
public:
    MergeTutorial_FirstBoardTask(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial,
                                 bool isFirstTask)
        : MergeLevelTutorial(gameRunner, std::move(tutorial)), isFirstTask_(isFirstTask) {}

private:
    void onStart() override;
    void showItem();
    void showCompleteButton();
    void actionsOnEnd() override;

    bool isFirstTask_;
};

/// An arrow at the third task's button. It holds nothing back, and gives up after some merges.
class MergeTutorial_ThirdBoardTaskHint final : public MergeLevelTutorial {
public:
    using MergeLevelTutorial::MergeLevelTutorial;

private:
    static constexpr int MAX_MERGES = 5;

    void onStart() override;
    void actionsOnEnd() override;

    Weak<HeroSingleTaskWidget> taskWidget_;
    int mergesAfterTaskReadyToFinish_ = 0;
};

/// Points at the coins, which lead to the map task that they now pay for.
class MergeTutorial_FirstMapTask final : public MergeLevelTutorial {
public:
    MergeTutorial_FirstMapTask(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial,
                               int doneTasksCount)
        : MergeLevelTutorial(gameRunner, std::move(tutorial)), doneTasksCount_(doneTasksCount) {}

private:
    void onStart() override;
    void actionsOnEnd() override;
    std::string text() const;
    /// Hides the task heroes who stand on the area until the lesson ends, those who arrive
    /// meanwhile among them.
    Task<void> keepAsideFrom(Rect area);
    void stepAsideFrom(TasksView& tasks, Rect area);

    int doneTasksCount_;
    std::vector<Weak<SceneObject>> heroesAside_;
};
