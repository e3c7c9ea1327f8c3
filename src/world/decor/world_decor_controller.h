#pragma once

#include "app/story/episode_task_id.h"
#include "platform/base/object.h"

class EpisodesTasksCollection;
class PlayerAllWorlds;
struct CompletedTask;
struct DecorPurchaseProgress;

/// The part of an episode line that reads and changes which decors the player owns and shows.
class WorldDecorController : public Object {
public:
    explicit WorldDecorController(Ref<EpisodesTasksCollection> tasks);
    ~WorldDecorController() override;

    /// Takes the world section of the newest player record.
    virtual void onPlayerUpdated(const Ref<PlayerAllWorlds>& worlds);

    /// Changes the decor of a task that is done.
    void editDecor(const EpisodeTaskId& taskId, int serverId);
    void buyDecor(const EpisodeTaskId& taskId, int serverId);
    void addDecorPurchaseSteps(const EpisodeTaskId& taskId, int serverId, int stepsCount);
    void completeDecorPurchaseProgress(const EpisodeTaskId& taskId, int serverId);

    const DecorPurchaseProgress* getDecorPurchaseProgress(const EpisodeTaskId& taskId,
                                                          int serverId) const;
    int getDecorPurchaseSteps(const EpisodeTaskId& taskId, int serverId) const;
    bool isDecorBought(const EpisodeTaskId& taskId, int serverId) const;
    /// The decor that the task shows; 0 while it is not done.
    int getCurrentServerId(const EpisodeTaskId& taskId) const;
    bool isEpisodeMilestoneRewardClaimed(const EpisodeTaskId& taskId) const;

    /// Holds no progress before the first player update.
    PlayerAllWorlds& worlds() const { return *worlds_; }
    const EpisodesTasksCollection& tasksCollection() const { return *tasksCollection_; }

private:
    const CompletedTask* findEntry(const EpisodeTaskId& taskId) const;

    Ref<PlayerAllWorlds> worlds_;
    Ref<EpisodesTasksCollection> tasksCollection_;
};
