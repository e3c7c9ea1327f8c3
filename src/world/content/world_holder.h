#pragma once

#include "framework/patterns/manager.h"
#include "world/content/episode_info.h"
#include "world/hero/hero_state.h"

class ILoadingTaskV2;
class SerAllDialogs;
struct CompletedTask;

/// Group id to state id.
using GroupStates = OrderedMap<std::string, std::string>;

/// How the player's progress has left an episode's room and hero.
struct EpisodeState {
    GroupStates worldState;
    HeroState heroState;
};

/// Holds the loaded episodes of the four lines, and the dialogs, for the life of the process.
class WorldHolder : public Singleton<WorldHolder> {
public:
    WorldHolder();
    ~WorldHolder() override;

    /// Loads what `WorldGameContent` lists. Ask `loadingError` afterwards.
    Ref<ILoadingTaskV2> getLoadingTask();
    /// The same at once, for tools and tests. Throws a `ContentError` for a faulty file.
    void loadWorld();
    /// The message of the fault that kept the content from loading, if one did.
    const std::optional<std::string>& loadingError() const { return loadingError_; }

    Ref<EpisodeInfo> getEpisodeById(const std::string& episodeId) const;
    Ref<SerCustomTask> getCustomTask(const std::string& episodeId, const std::string& name) const;

    EpisodeState getWorldState(const EpisodeInfo& episode,
                               const WorldTaskController& controller) const;
    /// The hero's look, on top of that of the episode she came from.
    HeroState getHeroState(const EpisodeInfo& episode, const WorldTaskController& controller) const;
    /// What this episode's tasks alone have changed.
    static HeroState getEpisodeHeroState(const EpisodeInfo& episode,
                                         const WorldTaskController& controller);
    static GroupStates getWorldStatePairs(const SerAllTasks& tasks,
                                          const std::vector<CompletedTask>& completed,
                                          EpisodeTaskMode mode);

    // All empty until loaded.
    Ref<EpisodesTasksCollection> mainTasksCollection;
    Ref<EpisodesTasksCollection> ravavizoVidoTasksCollection;
    Ref<EpisodesTasksCollection> zodidavidIvedaTasksCollection;
    Ref<EpisodesTasksCollection> avatarTasksCollection;
    Ref<SerAllDialogs> dialogs;

private:
    Task<void> readEpisodesAsync();
    Task<void> readDialogsFromFileAsync();
    Task<void> recordFailure(Task<void> reading);
    void buildEpisodesCache();
    Ref<EpisodesTasksCollection> buildTasksCollection(const std::vector<Ref<EpisodePackage>>& line);

    OrderedMap<std::string, Ref<EpisodeInfo>> episodesDictionary_;
    std::optional<std::string> loadingError_;
};
