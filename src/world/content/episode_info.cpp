/*
 * Turns an episode's two files, its tasks and its room, into one object, and answers lookups over
 * a list of such episodes. Both factories read the files and meet in one decoder, whose
 * constructor stamps each task with its episode's id and cuts the tasks into groups. Room pictures
 * are a separate, optional stage that can be loaded and dropped again without touching the tasks.
 * The collection asks each episode's own lookup tables and keeps no index of its own.
 */
#include "world/content/episode_info.h"

#include "app/content/content_file.h"
#include "app/loading/episode_downloads.h"
#include "framework/assets/asset_address_loader.h"
#include "platform/base/lists.h"
#include "world/content/episode_room_sprites.h"
#include "world/content/ser_world.h"
#include "world/hero/hero_definition.h"

namespace {

constexpr char TASKS_FILE[] = "tasks.json";
constexpr char ROOM_FILE[] = "room.json";

// Shared by the blocking and the async path, so both give the same result. The file names are
// passed along with the JSON that was already read; nothing is read here.
Ref<EpisodeInfo> decode(EpisodePackage& package, const JSONObject& tasks, const JSONObject& room) {
    return makeRef<EpisodeInfo>(package,
                                ContentFile::decode<SerAllTasks>(package.file(TASKS_FILE), tasks),
                                ContentFile::decode<SerWorld>(package.file(ROOM_FILE), room));
}

} // namespace

Ref<EpisodeInfo> EpisodeInfo::create(EpisodePackage& package) {
    return decode(package, ContentFile::read(package.file(TASKS_FILE)),
                  ContentFile::read(package.file(ROOM_FILE)));
}

// The package comes as a `Ref` held by the coroutine, so it outlives both waits. The room file is
// read only after the tasks file has arrived.
Task<Ref<EpisodeInfo>> EpisodeInfo::createAsync(Ref<EpisodePackage> package) {
    const JSONObject tasks = co_await ContentFile::readAsync(package->file(TASKS_FILE));
    const JSONObject room = co_await ContentFile::readAsync(package->file(ROOM_FILE));
    co_return decode(*package, tasks, room);
}

// The package is kept as a `Weak`, because the package itself holds a `Ref` to this object.
EpisodeInfo::EpisodeInfo(EpisodePackage& package, SerAllTasks tasks, Ref<SerWorld> room)
    : package_(&package), episodeId_(package.id), tasks_(std::move(tasks)), room_(std::move(room)) {
    for (const Ref<SerTask>& task : tasks_.tasksList.tasks) {
        // The tasks are shared objects, so the id set here is also seen through the lookup tables
        // of `tasks_`.
        task->fullTaskId.episodeId = episodeId_;
    }
    buildTasksGroups();
}

EpisodeInfo::~EpisodeInfo() = default;

// True only if an earlier episode is named and the hero belongs to that very one. With
// `baseHeroEpisode` "episode-1", a hero whose `episodePackage` is "episode-3" gives false.
bool EpisodeInfo::hasBaseMainEpisode() const {
    const EpisodePackage& own = package();
    return !own.baseHeroEpisode.empty() && own.mainHero &&
           own.mainHero->episodePackage == own.baseHeroEpisode;
}

// After a failed download `roomSprites_` stays as it was. Otherwise it is replaced only once the
// atlas has arrived.
Task<void> EpisodeInfo::loadRoomSprites() {
    if (!IEpisodeDownloads::current().isEpisodeDependenciesDownloadFailed(episodeId_)) {
        const Ref<SpriteAtlas> atlas =
            co_await AssetAddressLoader::loadSpriteAtlasAsync(package().episodeBundleReference());
        roomSprites_ = makeRef<EpisodeRoomSprites>(atlas);
    }
}

void EpisodeInfo::unloadRoomSprites() {
    roomSprites_ = nullptr;
}

// A group opens with the first task whose dependencies are all in groups, and absorbs every task of
// its type that this makes ready. Reading the file has proved that no task is left waiting.
void EpisodeInfo::buildTasksGroups() {
    // A copy, since tasks are taken out of it while the episode's own list must keep its order.
    std::vector<Ref<SerTask>> remaining = tasks_.tasksList.tasks;
    std::vector<int> grouped;
    // Takes the first ungrouped task in file order that is ready, of the given type or of any type
    // for `nullopt`. A task without dependencies is ready at once.
    const auto takeReady = [&](std::optional<EpisodeTaskType> type) -> Ref<SerTask> {
        const auto found = std::find_if(remaining.begin(), remaining.end(), [&](const auto& task) {
            return (!type || task->episodeTaskType() == type) &&
                   std::all_of(task->dependencies.begin(), task->dependencies.end(),
                               [&](int id) { return Lists::contains(grouped, id); });
        });
        if (found == remaining.end()) {
            return nullptr;
        }
        // Copied before the erase, which invalidates `found`.
        const Ref<SerTask> task = *found;
        remaining.erase(found);
        // Counts as grouped at once, so a task may depend on another in its own group.
        grouped.push_back(task->tasksEditorId());
        return task;
    };

    // Say tasks 1 and 2 are Clothes, 3 is Makeup and 4 is Clothes; 2 and 3 depend on 1, and 4 on
    // 3. The groups become {1, 2}, {3} and {4}: 4 has the first group's type but must wait for 3.
    while (const Ref<SerTask> first = takeReady(std::nullopt)) {
        EpisodeTasksGroup group{Lists::count(tasksGroups_), first->episodeTaskType(), {first}};
        while (const Ref<SerTask> next = takeReady(group.taskType)) {
            group.tasks.push_back(next);
        }
        tasksGroups_.push_back(std::move(group));
    }
}

EpisodesTasksCollection::EpisodesTasksCollection(std::vector<Ref<EpisodeInfo>> episodes)
    : episodes_(std::move(episodes)) {}

Ref<EpisodeInfo> EpisodesTasksCollection::getEpisode(std::string_view episodeId) const {
    const auto* found =
        Lists::findIf(episodes_, [&](const auto& each) { return each->episodeId() == episodeId; });
    return found ? *found : nullptr;
}

// Task ids are unique only within an episode, so the episode is found first. Null if either part
// is unknown.
Ref<SerTask> EpisodesTasksCollection::getTaskById(const EpisodeTaskId& id) const {
    const Ref<EpisodeInfo> episode = getEpisode(id.episodeId);
    return episode ? episode->tasks().getTaskById(id.taskId) : nullptr;
}

// Goes from the last episode back, so of two custom tasks with one name the later episode's is
// returned.
Ref<SerCustomTask> EpisodesTasksCollection::getCustomTaskById(const std::string& name) const {
    for (auto episode = episodes_.rbegin(); episode != episodes_.rend(); ++episode) {
        if (Ref<SerCustomTask> task = (*episode)->tasks().getCustomTaskById(name)) {
            return task;
        }
    }
    return nullptr;
}

std::vector<Ref<SerTask>> EpisodesTasksCollection::allTasksList() const {
    std::vector<Ref<SerTask>> tasks;
    for (const Ref<EpisodeInfo>& episode : episodes_) {
        Lists::append(tasks, episode->tasks().tasksList.tasks);
    }
    return tasks;
}

int EpisodesTasksCollection::getTotalTasks() const {
    int total = 0;
    for (const Ref<EpisodeInfo>& episode : episodes_) {
        total += episode->tasks().getTotalTasks();
    }
    return total;
}
