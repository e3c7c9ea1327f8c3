#pragma once

#include "platform/ui/widgets.h"
#include "task_catalog/task_types.h"

class HeroController;
class HeroDefinition;

/// How far a task has come, as its widget and its hero show it.
NAMED_ENUM(WidgetLayout, Normal, HalfComplete, CanComplete, CompleteNoButton);

/// A task's hero as an animated figure, who brightens when the task can be finished.
class BoardTaskHeroSkeletonViewer : public Component {
public:
    BoardTaskHeroSkeletonViewer();
    ~BoardTaskHeroSkeletonViewer() override;

    /// A hero who arrives during play greets the player.
    void init(Ref<HeroDefinition> definition, bool isInitialTask);
    void refreshHeroState(WidgetLayout newTaskState);

private:
    std::vector<std::string> idleAnimations() const;
    Task<void> playHeroShowTaskAnimation();

    Child<Widget> skeletonHolder_{this};
    Child<HeroController> heroController_{this};
    Ref<HeroDefinition> hero_;
    WidgetLayout taskState_ = WidgetLayout::Normal;
    bool isHeroEmotionRunning_ = false;
};

/// The character who asks for a task's items: animated where the hero has a skeleton, and otherwise
/// a still picture.
class BoardTaskHeroViewer : public Component {
public:
    void init(BoardTaskHero heroId, bool isInitialTask);
    void refreshViewer(WidgetLayout taskState);

private:
    Child<SpriteWidget> heroSprite_{this, "heroSprite"};
    Child<BoardTaskHeroSkeletonViewer> skeletonViewer_{this};
};
