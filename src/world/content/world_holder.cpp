/*
 * Turns the episode packages of `WorldGameContent` into task collections and decodes the dialogs.
 * The loading task does both in parallel and keeps a failure as text, while the direct way runs
 * them in turn and lets exceptions reach the caller. Both ways end in the same cache build, which
 * enters the episodes of all lines in one dictionary. `WorldGameContent` must be loaded first.
 */
#include "world/content/world_holder.h"

#include "app/content/content_file.h"
#include "core/loading/loading_task_v2.h"
#include "world/content/world_game_content.h"

namespace {

constexpr char DIALOGS_FILE[] = "story/dialogs.json";

using Line = std::vector<Ref<EpisodePackage>>;

const AllEpisodesPackage& allEpisodesPackage() {
    return WorldGameContent::Instance()->episodesPackage;
}

Line avatarLine() {
    const Ref<EpisodePackage>& episode = allEpisodesPackage().avatarEpisode;
    // A missing avatar episode becomes an empty line, so the loops over packages never meet a null
    // one.
    return episode ? Line{episode} : Line();
}

// Takes the reference by value, so the coroutine itself keeps the package alive while it is
// suspended.
Task<void> load(Ref<EpisodePackage> package) {
    co_await package->loadEpisodeInfo();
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
    // The guard lets this be called again: a second build would find its episode ids already in
    // the dictionary and throw.
    if (!mainTasksCollection) {
        buildEpisodesCache();
    }
    if (!dialogs) {
        dialogs = ContentFile::decode<SerAllDialogs>(DIALOGS_FILE, ContentFile::read(DIALOGS_FILE));
    }
}

// Completes normally after a caught exception, so the loading step alone does not reveal a
// failure. If both readings fail, the message of the later one remains.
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
    // The cache is built only after this wait, because it takes each package's info synchronously.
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
        // The dictionary spans all lines, so an id listed in both the main and the avatar line is
        // rejected just like one listed twice in a line.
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
