#pragma once

#include "app/scenes/choose_level_scene_params.h"
#include "app/scenes/game_scene.h"

class PrizeDestination;
class TasksActionViewer;
class WorldRenderer;

/// The map as the features know it: they open it, and ask the open one for its world and for the
/// viewer that plays its tasks' scripts. `ChooseLevelScene`, in the roof, is the map.
class MapScene : public GameScene {
public:
    using Params = ChooseLevelSceneParams;

    /// How the roof loads its map; given once, at start-up.
    static void setLoadingTask(Callback<Ref<ILoadingTaskV2>(Params)> load);

    /// Behind the loading screen, after the additional task if there is one.
    static void openScene(Params params = {}, const Ref<ILoadingTaskV2>& additionalTask = {});
    /// For a loading that is already running.
    static Ref<ILoadingTaskV2> getLoadingTask(Params params = {});
    /// The active scene, if it is the map.
    static MapScene* active();

    /// Whether the episode's pictures could not be downloaded.
    virtual bool hasLoadingError() const = 0;
    virtual WorldRenderer& worldRenderer() const = 0;
    virtual TasksActionViewer& tasksActionViewer() const = 0;
    /// The way to the board.
    virtual PrizeDestination& nextLevelButton() const = 0;
    /// Where an event's sticker goes next; null when every place is taken.
    virtual SceneObject* nextFreeEventPlace() const = 0;
    /// The same among the places of the sales.
    virtual SceneObject* nextFreeSalePlace() const = 0;
    /// The map that a visit to another player from here returns to.
    virtual FriendVisitSceneReferrer friendVisitReferrer() const = 0;
};
