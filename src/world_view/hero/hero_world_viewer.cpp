/*
 * Places an episode's main hero in the map scene and plays effects over her. init must come first:
 * it stores the renderer and the hero, and loads her skeleton and that of the overlay. switchToTab
 * then sets the background, scales her so that a zone of hers fits a frame of the layout, and
 * renews her idle clips. An episode may have no hero, and then init, switchToTab and
 * placeHeroInContext skip her part, while the methods that read her measurements need one. The
 * pop-up viewer at the end dresses a hero in the states of selected tasks.
 */
#include "world_view/hero/hero_world_viewer.h"

#include "app/backgrounds/combined_centered_background.h"
#include "core/tween/tween_manager.h"
#include "platform/base/lists.h"
#include "platform/render/sprite.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"
#include "world/hero/hero_definition.h"
#include "world/task_manager.h"
#include "world_view/map/world_renderer.h"

REGISTER_COMPONENT(HeroWorldViewer);
REGISTER_COMPONENT(HeroPopUpViewer);

namespace {

using Tab = EpisodeMainSceneTabType;

// Moves the widget's own rectangle by its position into the parent's space, in which
// HeroController::frame expects its target.
Rect placeOf(const Widget& frame) {
    return frame.rect().moved(frame.position());
}

} // namespace

HeroWorldViewer::HeroWorldViewer() = default;
HeroWorldViewer::~HeroWorldViewer() = default;

void HeroWorldViewer::init(WorldRenderer& renderer, HeroState initialState,
                           const Rect& mainBounds) {
    // Set before the check for a hero, because switchToTab reads the renderer without one too.
    parent_ = &renderer;
    hero_ = renderer.episodeInfo()->package().mainHero;
    mainBounds_ = mainBounds;
    if (!hero_) {
        return;
    }
    heroZonesLayout_->setState(hero_->heroZonesLayout);
    // Flushed at once, so that the zone frames are laid out before placeOf measures them.
    heroZonesLayout_->flush();
    // buildIdleAnimations reads parent_ and hero_, so both must be set by now.
    heroController_->init(hero_, std::move(initialState), buildIdleAnimations());
    heroOverlayController_->initSkeletonData(
        WorldGameContent::Instance()->heroOverlayAnimations.animationsAsset);
}

const HeroRenderingInfo& HeroWorldViewer::renderingInfo() const {
    return hero_->renderingInfo;
}

void HeroWorldViewer::switchToTab(Tab tab) {
    const EpisodeTabsSet& tabsSet = parent_->episodeInfo()->package().mainSceneTabsSet;
    setPanelVisible(hero_ && tab != Tab::Room);
    background_->sceneObject().setActive(tabsSet.showsBackground(tab));
    // If a background is shown, a tab other than the salon gets the wardrobe's.
    if (tabsSet.showsBackground(tab)) {
        background_->setBackground(
            Sprite::find(tab == Tab::Salon ? tabsSet.salonBackground : tabsSet.wardrobeBackground));
    }
    if (!hero_) {
        return;
    }
    if (tab == Tab::Salon) {
        makeSalonPosition();
    } else if (tab == Tab::Wardrobe) {
        makeWardrobePosition();
    } else {
        const Vec2 size = renderingInfo().heroSize;
        // The box stands on her origin: a heroSize of 300x600 has its centre at (0, 300) and
        // reaches from y = 0 to 600.
        heroController_->frame(Rect::around({0, size.y / 2}, size), mainBounds_);
        // frame centres the box. In bounds of 300x800 the width holds the scale at 1 and would
        // leave a gap of 100 below her, so she is moved down to the lower edge.
        heroController_->sceneObject().setY(mainBounds_.min.y);
    }
    // The context stays the same, but the clips also depend on the tab and have to be chosen
    // again.
    placeHeroInContext(heroControllerContext_);
}

void HeroWorldViewer::setDepth(int depth) {
    // The overlay lies one step above the hero, so that an effect covers her.
    heroController_->skeletonWidget().setDepth(depth + 1);
    heroOverlayController_->skeletonWidget().setDepth(depth + 2);
}

void HeroWorldViewer::placeHeroInContext(HeroControllerContext context) {
    heroControllerContext_ = context;
    if (hero_) {
        heroController_->setIdleAnimations(buildIdleAnimations(), false);
    }
}

std::vector<std::string> HeroWorldViewer::buildIdleAnimations() const {
    Ref<EpisodeInfo> episode = parent_->episodeInfo();
    Ref<WorldTaskController> line = &parent_->mainTasksController();
    // Her requirements name the tasks of the episode that she belongs to.
    if (episode->hasBaseMainEpisode()) {
        // The episode and the task line are switched together, while the hero and the tab remain
        // those of the episode on screen.
        episode = WorldHolder::Instance().getEpisodeById(episode->package().baseHeroEpisode);
        line = TaskManager::Instance().mainTasks();
    }
    // During task execution the clips come from one list, whatever the tab.
    return HeroDefinitionExtensions::selectActiveIdleAnimations(
        heroControllerContext_ == HeroControllerContext::TaskExecution
            ? hero_->taskExecutionIdleAnimation
            : hero_->getAnimationsByTab(parent_->currentTab()),
        line.get(), episode.get());
}

void HeroWorldViewer::makeSalonPosition() {
    heroController_->frame(renderingInfo().makeupZone, placeOf(*makeUpZone_));
}

void HeroWorldViewer::makeWardrobePosition() {
    heroController_->frame(renderingInfo().heroZone, placeOf(*wardrobeZone_));
}

void HeroWorldViewer::makeAvatarDecorSalonPosition() {
    heroController_->frame(renderingInfo().makeupZone, placeOf(*avatarDecorMakeUpZone_));
}

void HeroWorldViewer::makeAvatarDecorWardrobePosition() {
    heroController_->frame(renderingInfo().heroZone, placeOf(*avatarDecorWardrobeZone_));
}

// The position is an offset from the zone's centre in her units. With a zone of 200x400 and a
// frame of 100x200 centred at (50, 100), the offset (20, 40) is halved and gives (60, 120).
Vec2 HeroWorldViewer::pinPosition(Vec2 position, const Widget& frame, const Rect& zone) {
    return placeOf(frame).center() +
           position * Vec2{frame.width() / zone.width(), frame.height() / zone.height()};
}

Vec2 HeroWorldViewer::getSalonPinCorrectPosition(Vec2 position) const {
    return pinPosition(position, *makeUpZone_, renderingInfo().makeupZone);
}

Vec2 HeroWorldViewer::getWardrobePinCorrectPosition(Vec2 position) const {
    return pinPosition(position, *wardrobeZone_, renderingInfo().heroZone);
}

Rect HeroWorldViewer::getZoomZoneCorrectBounds(const Rect& bounds) const {
    // Uses her current scale and position, so the result holds only until she is framed again.
    return heroController_->sceneObject().transformTo(sceneObject()).apply(bounds);
}

Rect HeroWorldViewer::heroBackgroundBounds() const {
    return background_->foregroundWidget().rectIn(sceneObject());
}

Task<void> HeroWorldViewer::heroFadeIn() {
    return fadeTo(1, 0.1f);
}

Task<void> HeroWorldViewer::heroFadeOut() {
    return fadeTo(0, 0.08f);
}

void HeroWorldViewer::heroFadeOutImmediate() {
    // A fade still running would overwrite the alpha set below.
    UTweenManager::of(*parent_).stopAllActions(heroController_->skeletonWidget());
    heroController_->skeletonWidget().setAlpha(0);
}

// On the renderer's tweens, which also run while the room tab hides this panel.
Task<void> HeroWorldViewer::fadeTo(float alpha, float seconds) {
    // Replacing lets a fade in take over from an unfinished fade out, and the other way round.
    UTweenManager& tween = UTweenManager::of(*parent_);
    SkeletonWidget& skeleton = heroController_->skeletonWidget();
    return tween.replaceActionsAndWait(skeleton, UTweenAction::FadeToWidget(seconds, alpha));
}

Task<void> HeroWorldViewer::playOverlay(Rect bounds, std::string clip, float changeStateDelay,
                                        CallbackVoid onCovered) {
    SkeletonWidget& overlay = heroOverlayController_->skeletonWidget();
    overlay.setSize(bounds.size());
    overlay.setPosition(bounds.center());
    overlay.setActive(true);
    // The delay is counted from just before the clip starts and is not awaited. If the clip is
    // missing, the overlay goes away after a frame, but onCovered still runs when its time comes,
    // so the change is not lost.
    UTweenManager::of(*parent_).delayTime(changeStateDelay, std::move(onCovered));
    co_await heroOverlayController_->playSingleAnimation(std::move(clip));
    heroOverlayController_->resetSkeletonState();
    overlay.setActive(false);
}

void HeroPopUpViewer::initHeroController(const EpisodeInfo& episode, HeroState state,
                                         const std::vector<EpisodeTaskId>& overriddenTasks,
                                         int serverId, std::vector<std::string> idleAnimations) {
    for (const Ref<SerTask>& task : episode.tasks().tasksList.tasks) {
        const std::optional<std::string> stateId = task->getStateByServerId(serverId);
        // A task counts only if it has a state for this server id and is among the overridden
        // ones. If two such tasks share a group, the later in the list wins.
        if (stateId && Lists::contains(overriddenTasks, task->fullTaskId)) {
            state.taskGroupStates.set(task->groupId(), *stateId);
        }
    }
    const Ref<HeroDefinition>& hero = episode.package().mainHero;
    heroController_->init(hero, std::move(state), std::move(idleAnimations));
    // Must follow init, as frame reads the hero's definition and the size of the loaded skeleton.
    heroController_->frame(hero->renderingInfo.heroZone, skeletonHolder_->rect());
}
