#pragma once

#include "platform/base/task.h"
#include "platform/base/weak.h"
#include "tutorials/ui/board/merge_level_tutorial.h"

class IBoardSingleTaskWidget;

// Lessons of one step: they point at a control, and end when it is pressed or they are skipped.

/// The first cloud that can be blown away.
class MergeTutorial_Cloud final : public MergeLevelTutorial {
public:
    MergeTutorial_Cloud(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial,
                        GGButton& cloudWidget);

private:
    void onStart() override;

    Weak<GGButton> cloudWidget_;
};

/// The info panel's button, for a selected generator.
class MergeTutorial_InfoButton final : public MergeLevelTutorial {
public:
    using MergeLevelTutorial::MergeLevelTutorial;

private:
    void onStart() override;
};

/// The item on a task's card, which tells where it comes from.
class MergeTutorial_TaskInfoButton final : public MergeLevelTutorial {
public:
    MergeTutorial_TaskInfoButton(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial,
                                 IBoardSingleTaskWidget& widget);

private:
    void onStart() override;
    Task<void> bringIntoView();
    void pointAtItem();
    void actionsOnEnd() override;

    Weak<IBoardSingleTaskWidget> widget_;
};
