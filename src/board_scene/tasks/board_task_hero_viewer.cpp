/*
 * Shows the character of a board task, either as an animated figure or as a still picture. The
 * outer viewer looks the hero up and fills one of its two children. Later task states go to the
 * animated one, which ignores them if it was never given a hero. The figure's idle animation
 * follows the task state, and a greeting may play over it at the start.
 */
#include "board_scene/tasks/board_task_hero_viewer.h"

#include "core/util/u_random.h"
#include "world/content/world_holder.h"
#include "world/hero/board_task_heroes_holder.h"
#include "world/hero/hero_definition.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world_view/hero/hero_controller.h"

REGISTER_COMPONENT(BoardTaskHeroSkeletonViewer);
REGISTER_COMPONENT(BoardTaskHeroViewer);

namespace {

constexpr HeroLookDirection TASK_HERO_LOOK_DIRECTION = HeroLookDirection::Left;

// Only a main hero's look depends on the progress of the main tasks. The others get the default
// state. A main hero must name an existing episode, as the result of the lookup is dereferenced.
HeroState lookOf(const HeroDefinition& hero) {
    if (hero.episodeHeroType != EpisodeHeroType::MainHero) {
        return {};
    }
    return WorldHolder::getEpisodeHeroState(
        *WorldHolder::Instance().getEpisodeById(hero.episodePackage),
        *TaskManager::Instance().mainTasks());
}

} // namespace

BoardTaskHeroSkeletonViewer::BoardTaskHeroSkeletonViewer() = default;
BoardTaskHeroSkeletonViewer::~BoardTaskHeroSkeletonViewer() = default;

void BoardTaskHeroSkeletonViewer::init(Ref<HeroDefinition> definition, bool isInitialTask) {
    hero_ = std::move(definition);
    // The definition was moved from, so hero_ is used from here on. It also has to be set before
    // idleAnimations, which reads it.
    heroController_->init(hero_, lookOf(*hero_), idleAnimations());
    heroController_->frame(hero_->renderingInfo.boardTaskZone, skeletonHolder_->rect());
    // Task heroes face left, so one drawn facing another way is mirrored.
    if (hero_->lookDirection != TASK_HERO_LOOK_DIRECTION) {
        skeletonHolder_->setScale({-1, 1});
    }
    // The check for an empty list also guards the random choice, which needs at least one
    // animation.
    if (!isInitialTask && !hero_->boardTaskShowAnimations.empty()) {
        playHeroShowTaskAnimation();
    }
}

std::vector<std::string> BoardTaskHeroSkeletonViewer::idleAnimations() const {
    // This relies on the order of WidgetLayout: CanComplete and CompleteNoButton count as ready,
    // Normal and HalfComplete do not.
    const bool isReady = taskState_ >= WidgetLayout::CanComplete;
    return {isReady ? hero_->boardTaskReadyIdleAnimation : hero_->boardTaskIdleAnimation};
}

void BoardTaskHeroSkeletonViewer::refreshHeroState(WidgetLayout newTaskState) {
    // The new state is stored and compared in one step, so a repeated state does not set the
    // animations again.
    if (hero_ && std::exchange(taskState_, newTaskState) != newTaskState) {
        heroController_->setIdleAnimations(idleAnimations(), !isHeroEmotionRunning_);
    }
}

Task<void> BoardTaskHeroSkeletonViewer::playHeroShowTaskAnimation() {
    // Set before the wait, so that a change of state during the greeting passes false to
    // setIdleAnimations.
    isHeroEmotionRunning_ = true;
    co_await heroController_->playSingleAnimation(
        URandom::getArrayRandomElement(hero_->boardTaskShowAnimations));
    isHeroEmotionRunning_ = false;
}

void BoardTaskHeroViewer::init(BoardTaskHero heroId, bool isInitialTask) {
    const BoardTaskHeroDefinition* hero = BoardTaskHeroesHolder::Instance().getHero(heroId);
    // For an unknown hero both children stay as the layout has them.
    if (!hero) {
        return;
    }
    if (hero->skeletonHeroDefinition) {
        skeletonViewer_->init(hero->skeletonHeroDefinition, isInitialTask);
    } else {
        heroSprite_->setImage(hero->heroSprite);
    }
}

void BoardTaskHeroViewer::refreshViewer(WidgetLayout taskState) {
    skeletonViewer_->refreshHeroState(taskState);
}
