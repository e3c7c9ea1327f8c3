/*
 * Builds and tears down an episode's world and passes tab, pop-up and camera requests to its
 * viewers. A draw has a fixed order: prepareWorld fits the room and gives the scenery its state,
 * the scenery draws, and placeHeroAndPins adds the hero and the pins and sets isDrawn_. Until that
 * flag is set, setTab only remembers the tab. After its waits the loading path checks whether the
 * game is about to load again, and stops if so.
 */
#include "world_view/map/world_renderer.h"

#include "app/loading/load_game.h"
#include "core/loading/loading_task.h"
#include "core/loading/loading_task_v2.h"
#include "core/loading/loading_timer.h"
#include "core/tween/tween_manager.h"
#include "platform/base/arithmetic.h"
#include "world/content/world_holder.h"
#include "world/lines/world_task_controller.h"
#include "world_view/hero/hero_world_viewer.h"
#include "world_view/map/episode_world_camera.h"
#include "world_view/map/task_pins_viewer.h"
#include "world_view/room/room_scenery.h"
#include "world_view/room/room_world_viewer.h"

REGISTER_COMPONENT(WorldRenderer);

WorldRenderer::WorldRenderer() = default;
WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::onCreated() {
    clickCatcher_->clicked.add(this, [this] {
        // Checked at the click itself, so a world state set later by a draw counts.
        if (worldState_.areClicksAllowed()) {
            signalOnWorldClick.emit();
        }
    });
}

Ref<ILoadingTaskV2> WorldRenderer::getDrawAllWorldLoadingTask(WorldStateInfo worldState) {
    worldState_ = std::move(worldState);
    return LoadingTaskV2::create("WorldRenderer.DrawAll", this,
                                 [this](const LoadingTaskV2::Context& context) {
                                     return drawAllWorld(context->getPercentsCallback());
                                 });
}

Task<void> WorldRenderer::drawAllWorld(CallbackPercents percents) {
    if (isDrawn_ || !episodeInfo()) {
        co_return;
    }
    co_await episodeInfo()->loadRoomSprites();
    // Invalid time means that the game is about to load again, with other managers.
    if (LoadGame::isTimeInvalid()) {
        co_return;
    }
    prepareWorld();
    percents(5);
    co_await scenery_->drawInSteps(LoadingTaskList::createModifiedPercent(percents, 5, 90));
    co_await LoadingTimer::makeAPause();
    // Time may have become invalid during the waits, so it is checked again. Stopping here leaves
    // isDrawn_ false.
    if (!LoadGame::isTimeInvalid()) {
        placeHeroAndPins();
    }
}

// Redraws at once, without steps. It loads no room sprites, so they must be loaded already;
// destroyWorld leaves them in place.
void WorldRenderer::drawAllWorldDebug(WorldStateInfo worldState) {
    destroyWorld();
    worldState_ = std::move(worldState);
    prepareWorld();
    scenery_->drawGroup(scenery_->world().root());
    placeHeroAndPins();
    setTab(currentTab_);
}

void WorldRenderer::prepareWorld() {
    const EpisodeInfo& episode = *episodeInfo();
    roomViewer_->init(episode.package().renderingInfo);
    scenery_ = makeRef<RoomScenery>(
        *episode.room(), episode.roomSprites(), roomViewer_->roomEnvironmentTransform(),
        roomViewer_->roomForegroundTransform(), UTweenManager::of(*this));
    scenery_->applyWorldState(
        WorldHolder::Instance().getWorldState(episode, mainTasksController()).worldState);
}

void WorldRenderer::placeHeroAndPins() {
    const EpisodePackage& package = episodeInfo()->package();
    heroViewer_->init(*this,
                      WorldHolder::Instance().getHeroState(*episodeInfo(), mainTasksController()),
                      roomViewer_->toWorld(package.renderingInfo.roomHeroZone));
    heroViewer_->setDepth(package.renderingInfo.maxDepth + HERO_DEPTH);
    if (worldState_.config().startWithHiddenHero) {
        heroViewer_->heroFadeOutImmediate();
    }
    // After the hero, because the sale pins ask the hero viewer for their positions.
    pinsViewer_->init(*this);
    // This switches the whole viewer object, apart from areHidden_, so showCurrentTabPins alone
    // does not bring the pins back.
    pinsViewer_->sceneObject().setActive(!worldState_.config().startWithHiddenPins);
    isDrawn_ = true;
}

void WorldRenderer::destroyWorld() {
    if (scenery_) {
        // scenery_ is null before destroy() runs, so a lookup made meanwhile gets null rather than
        // a world half gone.
        std::exchange(scenery_, nullptr)->destroy();
    }
    isDrawn_ = false;
}

void WorldRenderer::destroyCompletely() {
    if (episodeInfo()) {
        episodeInfo()->unloadRoomSprites();
    }
    destroyWorld();
    sceneObject().destroy();
}

void WorldRenderer::setTab(EpisodeMainSceneTabType tab) {
    currentTab_ = tab;
    if (!isDrawn_) {
        return;
    }
    const EpisodeTabsSet& tabsSet = episodeInfo()->package().mainSceneTabsSet;
    roomViewer_->setPanelVisible(!tabsSet.showsBackground(tab));
    heroViewer_->switchToTab(tab);
    pinsViewer_->switchToTab(tab);
    // The widget shows only until the requirement is met, which is tested here at a tab change and
    // not continuously.
    additionalWidget_->setActive(
        tabsSet.withAdditionalWidget &&
        !tabsSet.revealRequirement.checkRequirement(mainTasksController(), *episodeInfo()));
}

void WorldRenderer::showFailedDownloadRoot() {
    setTab(EpisodeMainSceneTabType::Main);
    // Must follow setTab, which may turn the room panel on.
    roomViewer_->setPanelVisible(false);
    heroViewer_->setPanelVisible(false);
    failedDownloadRoot_->setActive(true);
}

void WorldRenderer::onPopUpOpened() {
    ++openPopUps_;
    pinsViewer_->hideCurrentTabPins();
}

void WorldRenderer::onPopUpClosed() {
    // Openings and closings must be paired: with two pop-ups open, the first close leaves 1 and
    // the pins hidden, and the second shows them.
    if (--openPopUps_ == 0) {
        pinsViewer_->showCurrentTabPins();
    }
}

SerGroup* WorldRenderer::getStateGroup(const std::string& groupId) const {
    SerGroup* group = scenery_ ? scenery_->world().getStateGroup(groupId) : nullptr;
    // Although const, this draws the group, so the caller gets it already drawn; a conditional
    // group is left as it is.
    if (group && !group->isConditionalGroup()) {
        scenery_->drawGroup(*group);
    }
    return group;
}

SerObject* WorldRenderer::getIsoById(const std::string& objectId) const {
    return scenery_ ? scenery_->world().getObject(objectId) : nullptr;
}

Rect WorldRenderer::getWorldBounds() const {
    // The same test as in setTab, so that the bounds belong to the background in view.
    return episodeInfo()->package().mainSceneTabsSet.showsBackground(currentTab_)
               ? heroViewer_->heroBackgroundBounds()
               : roomViewer_->roomBounds();
}

Task<void> WorldRenderer::focusOn(const Rect& zone, float zoomLevel) const {
    return episodeCamera_->focusCameraOnBounds(zone, zoomLevel, getWorldBounds());
}
