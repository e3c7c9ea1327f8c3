#pragma once

#include "core/callbacks/signal.h"
#include "framework/subjects/subject.h"
#include "platform/ui/widgets.h"
#include "world/content/episode_tab.h"
#include "world/content/shown_room.h"
#include "world/lines/world_state_info.h"

class EpisodeWorldCamera;
class HeroWorldViewer;
class ILoadingTaskV2;
class RoomScenery;
class RoomWorldViewer;
class SerGroup;
class SerObject;
class TaskPinsViewer;

/// Shows one episode as the player's progress has left it: its room, its hero and its task pins,
/// on one of the episode's tabs.
class WorldRenderer : public Component, public IShownRoom {
public:
    WorldRenderer();
    ~WorldRenderer() override;

    /// Loads the episode's pictures and draws it over several frames. Without an episode it only
    /// takes the state.
    Ref<ILoadingTaskV2> getDrawAllWorldLoadingTask(WorldStateInfo worldState);
    /// Replaces what is drawn at once, for the developer panel. The pictures must be loaded.
    void drawAllWorldDebug(WorldStateInfo worldState);
    void destroyWorld();
    /// Also lets go of the episode's pictures.
    void destroyCompletely();

    void setTab(EpisodeMainSceneTabType tab);
    void showFailedDownloadRoot();
    /// The pins make way for pop-ups.
    void onPopUpOpened();
    void onPopUpClosed();

    const WorldStateInfo& worldState() const { return worldState_; }
    const Ref<EpisodeInfo>& episodeInfo() const { return worldState_.episodeInfo(); }
    WorldTaskController& mainTasksController() const { return *worldState_.taskController(); }
    EpisodeMainSceneTabType currentTab() const { return currentTab_; }
    bool isDrawn() const { return isDrawn_; }

    /// Null for an unknown id.
    SerGroup* getStateGroup(const std::string& groupId) const override;
    SerObject* getIsoById(const std::string& objectId) const override;
    /// All that the camera may show on the current tab.
    Rect getWorldBounds() const;
    /// Zooms onto a zone of the camera's world.
    Task<void> focusOn(const Rect& zone, float zoomLevel) const;

    const Ref<RoomScenery>& scenery() const { return scenery_; }
    RoomWorldViewer& roomViewer() const { return *roomViewer_; }
    HeroWorldViewer& heroViewer() const { return *heroViewer_; }
    TaskPinsViewer& pinsViewer() const { return *pinsViewer_; }
    EpisodeWorldCamera& episodeCamera() const { return *episodeCamera_; }

    /// A tap on the world that no pin or button took.
    Subject<> signalOnWorldClick;
    /// For others to ask the scene to hide (true) or show its lower interface.
    Signal<bool> signalHideSceneUI;

private:
    /// The hero stands that far in front of the room's nearest sprite.
    static constexpr int HERO_DEPTH = 20;

    void onCreated() override;
    Task<void> drawAllWorld(CallbackPercents percents);
    void prepareWorld();
    void placeHeroAndPins();

    Child<RoomWorldViewer> roomViewer_{this};
    Child<HeroWorldViewer> heroViewer_{this};
    Child<TaskPinsViewer> pinsViewer_{this};
    Child<EpisodeWorldCamera> episodeCamera_{this};
    Child<Widget> clickCatcher_{this, "worldClickCatcher"};
    Child<SceneObject> failedDownloadRoot_{this, "failedDownloadRoot"};
    Child<SceneObject> additionalWidget_{this, "additionalWidget"};

    WorldStateInfo worldState_;
    Ref<RoomScenery> scenery_;
    EpisodeMainSceneTabType currentTab_ = EpisodeMainSceneTabType::Main;
    bool isDrawn_ = false;
    int openPopUps_ = 0;
};
