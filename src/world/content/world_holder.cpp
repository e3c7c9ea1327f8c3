#include "world/content/world_holder.h"

#include "core/loading/loading_task_v2.h"
#include "world/content/content_file.h"
#include "world/content/world_game_content.h"
#include "world/progress/player_worlds.h"
#include "world/task_manager.h"

namespace {

constexpr char DIALOGS_FILE[] = "story/dialogs.json";

using Line = std::vector<Ref<EpisodePackage>>;

const AllEpisodesPackage& allEpisodesPackage() {
    return WorldGameContent::Instance()->episodesPackage;
}

Line avatarLine() {
    const Ref<EpisodePackage>& episode = allEpisodesPackage().avatarEpisode;
    return episode ? Line{episode} : Line();
}

Task<void> load(Ref<EpisodePackage> package) {
    co_await package->loadEpisodeInfo();
}

GroupStates getStates(const EpisodeInfo& episode, const WorldTaskController& controller,
                      EpisodeTaskMode mode) {
    const PlayerWorld* world = controller.worlds().getWorld(episode.episodeId());
    return world ? WorldHolder::getWorldStatePairs(episode.tasks(), world->tasks, mode)
                 : GroupStates();
}

} // namespace

WorldHolder::WorldHolder() = default;
WorldHolder::~WorldHolder() = default;

Ref<ILoadingTaskV2> WorldHolder::getLoadingTask() {
    using namespace LoadingTaskV2;
    return create("WorldHolder",
                  {makeParallel(create("Episodes", this,
                                       [this] { return recordFailure(readEpisodesAsync()); }),
                                create("Dialogs", this, [this] {
                                    return recordFailure(readDialogsFromFileAsync());
                                }))});
}

void WorldHolder::loadWorld() {
    if (!mainTasksCollection) {
        buildEpisodesCache();
    }
    if (!dialogs) {
        dialogs = ContentFile::decode<SerAllDialogs>(DIALOGS_FILE, ContentFile::read(DIALOGS_FILE));
    }
}

Task<void> WorldHolder::recordFailure(Task<void> reading) {
    try {
        co_await reading;
    } catch (const std::exception& error) {
        loadingError_ = error.what();
    }
}

Task<void> WorldHolder::readEpisodesAsync() {
    const AllEpisodesPackage& all = allEpisodesPackage();
    std::vector<Task<void>> loads;
    for (const Line& line :
         {all.mainEpisodes, all.ravavizoVidoEpisodes, all.zodidavidIvedaEpisodes, avatarLine()}) {
        for (const Ref<EpisodePackage>& package : line) {
            loads.push_back(load(package));
        }
    }
    co_await whenAll(std::move(loads));
    buildEpisodesCache();
}

Task<void> WorldHolder::readDialogsFromFileAsync() {
    const JSONObject json = co_await ContentFile::readAsync(DIALOGS_FILE);
    dialogs = ContentFile::decode<SerAllDialogs>(DIALOGS_FILE, json);
}

void WorldHolder::buildEpisodesCache() {
    const AllEpisodesPackage& all = allEpisodesPackage();
    mainTasksCollection = buildTasksCollection(all.mainEpisodes);
    ravavizoVidoTasksCollection = buildTasksCollection(all.ravavizoVidoEpisodes);
    zodidavidIvedaTasksCollection = buildTasksCollection(all.zodidavidIvedaEpisodes);
    avatarTasksCollection = buildTasksCollection(avatarLine());
}

Ref<EpisodesTasksCollection> WorldHolder::buildTasksCollection(const Line& line) {
    std::vector<Ref<EpisodeInfo>> episodes;
    for (const Ref<EpisodePackage>& package : line) {
        if (episodesDictionary_.contains(package->id)) {
            throw ContentError("story/world.json: Multiple episodes with id " + package->id);
        }
        episodes.push_back(episodesDictionary_.set(package->id, package->getOrLoadEpisodeInfo()));
    }
    return makeRef<EpisodesTasksCollection>(std::move(episodes));
}

Ref<EpisodeInfo> WorldHolder::getEpisodeById(const std::string& episodeId) const {
    return episodesDictionary_.valueOr(episodeId);
}

Ref<SerCustomTask> WorldHolder::getCustomTask(const std::string& episodeId,
                                              const std::string& name) const {
    const Ref<EpisodeInfo> episode = getEpisodeById(episodeId);
    return episode ? episode->tasks().getCustomTaskById(name) : nullptr;
}

EpisodeState WorldHolder::getWorldState(const EpisodeInfo& episode,
                                        const WorldTaskController& controller) const {
    return {getStates(episode, controller, EpisodeTaskMode::RoomDecoration),
            getHeroState(episode, controller)};
}

HeroState WorldHolder::getHeroState(const EpisodeInfo& episode,
                                    const WorldTaskController& controller) const {
    const HeroState own = getEpisodeHeroState(episode, controller);
    if (!episode.hasBaseMainEpisode()) {
        return own;
    }
    // Also in a friend's world, the base is the look that this player has given her.
    HeroState state = getEpisodeHeroState(*getEpisodeById(episode.package().baseHeroEpisode),
                                          *TaskManager::Instance().mainTasks());
    for (const auto& [groupId, stateId] : own.taskGroupStates) {
        state.taskGroupStates.set(groupId, stateId);
    }
    return state;
}

HeroState WorldHolder::getEpisodeHeroState(const EpisodeInfo& episode,
                                           const WorldTaskController& controller) {
    return {getStates(episode, controller, EpisodeTaskMode::HeroDecoration)};
}

GroupStates WorldHolder::getWorldStatePairs(const SerAllTasks& tasks,
                                            const std::vector<CompletedTask>& completed,
                                            EpisodeTaskMode mode) {
    GroupStates states;
    OrderedMap<std::string, int> drawOrders;
    for (const CompletedTask& entry : completed) {
        const Ref<SerTask> task = tasks.getTaskById(entry.taskId);
        if (!task || task->groupId().empty() || task->taskMode != mode) {
            continue;
        }
        const std::optional<std::string> state = task->getStateByServerId(entry.serverId);
        if (state && task->drawOrder >= drawOrders.valueOr(task->groupId())) {
            states.set(task->groupId(), *state);
            drawOrders.set(task->groupId(), task->drawOrder);
        }
    }
    return states;
}
