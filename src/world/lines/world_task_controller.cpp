/*
 * Turns player updates into published task lists. onPlayerUpdated rebuilds the set of done tasks
 * and, if something relevant changed, updateActiveTasks picks the episode, then its group, then
 * the tasks on offer; each step reads the result of the one before. Publishing the offered tasks
 * makes updateCanFinishMapTasks count the ready ones again. Board tasks take another path: the
 * extra controllers' lists are joined in rebuildActiveLevelTasks, whose result triggers
 * refreshTasksRequirements and so tells the merge rules which items are wanted.
 */
#include "world/lines/world_task_controller.h"

#include "analytics/new_analytics_manager.h"
#include "backend/player/local_api.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/experience/experience_manager.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/subjects/subject_helpers.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "world/content/world_holder.h"
#include "world/progress/player_worlds.h"

// How the line follows the player. Its lookups are in world_task_controller_queries.cpp, and
// finishing and decor prices in world_task_controller_finishing.cpp.

using MergeBehaviorSubjects::mergeToSubject;

WorldTaskController::WorldTaskController(WorldTaskControllerConfig config,
                                         SubjectContextRef context,
                                         Ref<IMergeTableController> tableController,
                                         Ref<EpisodesTasksCollection> tasks,
                                         ExtraTaskControllers extraControllers,
                                         MergeSceneType mergeSceneType)
    : WorldDecorController(std::move(tasks)), config_(std::move(config)),
      context_(std::move(context)), tableController_(std::move(tableController)),
      extraControllers_(std::move(extraControllers)), mergeSceneType_(mergeSceneType) {
    // The extra controllers are initialized before subscribeToSources reads their subjects. They
    // receive a line whose prices and subscriptions are not set up yet, so init must not count on
    // its active lists.
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        extra->init(context_, *this);
    }
    // Without a table the line stays unsubscribed, because subscribeToSources uses
    // tableController_ unchecked.
    if (!tableController_) {
        Log::error("[Caught] tableController is null");
        return;
    }
    episodeTasksPriceController_ = EpisodeTasksPriceController(allTasks());
    for (const Ref<SerTask>& task : allTasks().allTasksList()) {
        task->setAnalyticsType(config_.taskAnalyticsType);
    }
    subscribeToSources();
    // Records a line that is open from the start, so that the first player update does not take it
    // for one just unlocked.
    isTasksUnlocked_ = isTasksActive();
}

WorldTaskController::~WorldTaskController() = default;

Ref<WorldTaskController> WorldTaskController::createEmpty() {
    const auto line =
        makeRef<WorldTaskController>(mainWorldTaskControllerConfig(), LocalApi::ManagersContext(),
                                     MergeTablesManager::Instance().getMainTableController(),
                                     WorldHolder::Instance().mainTasksCollection,
                                     ExtraTaskControllers(), MergeSceneType::Default);
    // The update finds no done tasks, but as the first one it still runs updateActiveTasks.
    line->onPlayerUpdated(makeRef<PlayerAllWorlds>());
    return line;
}

// Config, context and table are shared with the source, while the done tasks are built from the
// given worlds alone.
Ref<WorldTaskController>
WorldTaskController::createCopyForPlayer(const WorldTaskController& source,
                                         const Ref<PlayerAllWorlds>& worlds) {
    // The extra controllers stay with the source: they serve one host only.
    const auto line =
        makeRef<WorldTaskController>(source.config_, source.context_, source.tableController_,
                                     makeRef<EpisodesTasksCollection>(source.getAllEpisodes()),
                                     ExtraTaskControllers(), MergeSceneType::Default);
    line->onPlayerUpdated(worlds);
    return line;
}

void WorldTaskController::subscribeToSources() {
    // Subscribed first, so that whatever the later steps publish reaches the merge rules.
    requiredForTasks_.subscribe(context_,
                                {this, [this](const ItemIdSet& items) {
                                     tableController_->mergeRules().onItemsForTasksUpdated(items);
                                 }});
    // The list as it stands now triggers no refresh; updateActiveTasks is called outright further
    // down instead.
    activeLevelTasks_.subscribe(context_, {this, [this] { refreshTasksRequirements(); }},
                                SKIP_INITIAL);

    std::vector<ISubject<>> boardTaskSources;
    std::vector<ISubject<>> mapTaskSources;
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        boardTaskSources.push_back(extra->activeBoardTasks());
        mapTaskSources.push_back(extra->activeMapTasks());
    }
    // The level is only a trigger: rebuildActiveLevelTasks reads the extra controllers' lists, so
    // a level change publishes something only if those differ by then.
    boardTaskSources.push_back(ExperienceManager::Instance().currentLevel());
    const SubjectHandler onBoardTasksChanged{this, [this] { rebuildActiveLevelTasks(); }};
    const SubjectHandler onMapTasksChanged{this, [this] { rebuildActiveMapExtraTasks(); }};
    mergeToSubject(boardTaskSources).subscribe(context_, onBoardTasksChanged);
    mergeToSubject(mapTaskSources).subscribe(context_, onMapTasksChanged);

    updateActiveTasks();
    // Items, coins and tickets change without the offered tasks changing, so the ready count has
    // to follow them as well.
    mergeToSubject({activeMapTasks_, tableController_->onItemsOnTableChanged(),
                    CoinsManager::Instance().coins(), TicketsManager::Instance().tickets()})
        .subscribe(context_, {this, [this] { updateCanFinishMapTasks(); }});
}

void WorldTaskController::onPlayerUpdated(const Ref<PlayerAllWorlds>& worlds) {
    // The base goes first, since createDoneMap reads the progress through worlds().
    WorldDecorController::onPlayerUpdated(worlds);
    const bool hasProgressed = createDoneMap();
    // True at most once for a line, as isTasksUnlocked_ is not reset. It is needed because a line
    // can open without a new done task of its own, for example when the player reaches a level.
    const bool isJustUnlocked = !isTasksUnlocked_ && isTasksActive();
    isTasksUnlocked_ = isTasksUnlocked_ || isJustUnlocked;
    if (hasProgressed || isJustUnlocked || !hasPlayer_) {
        updateActiveTasks();
    }
    // Set only after updateActiveTasks, so that reportNewEpisode can tell the first player's
    // episode from one reached during play.
    hasPlayer_ = true;
}

void WorldTaskController::setCompletedTask(const std::string& episodeId,
                                           std::vector<CompletedTask> completed) {
    worlds().getOrCreateWorld(episodeId).setCompletedTask(std::move(completed));
    // Sending the same worlds through the usual update also handles progress that shrinks, because
    // createDoneMap notices a smaller count.
    onPlayerUpdated(&worlds());
}

// This runs after every move on the board, so the set is only compared unless it has changed.
bool WorldTaskController::createDoneMap() {
    // Visits the done tasks of one episode and returns whether the player has a world for it at
    // all, which can be true with no task done.
    const auto forEachDone = [this](const EpisodeInfo& episode, auto visit) {
        const PlayerWorld* world = worlds().getWorld(episode.episodeId());
        EpisodeTaskId id{episode.episodeId()};
        for (size_t i = 0; world && i < world->tasks.size(); ++i) {
            if (world->tasks[i].isDone()) {
                id.taskId = world->tasks[i].taskId;
                visit(id);
            }
        }
        return world != nullptr;
    };

    // Rebuilt even when the method goes on to return false: an override of isEpisodeComplete can
    // change its answer without any new done task, as when an event ends.
    completedEpisodes_.clear();
    size_t total = 0;
    bool isKnown = true;
    for (const Ref<EpisodeInfo>& episode : getAllEpisodes()) {
        int count = 0;
        const bool wasPlayed = forEachDone(*episode, [&](const EpisodeTaskId& id) {
            ++count;
            isKnown = isKnown && isMapTaskDone(id);
        });
        // Without a world an episode is not complete, even if it has no tasks and 0 equals 0.
        if (wasPlayed && isEpisodeComplete(*episode, count)) {
            completedEpisodes_.insert(episode->episodeId());
        }
        total += count;
    }
    // Both tests are needed. If tasks 1, 2 and 3 were done, then 1 and 2 are all known but differ
    // in number, while 1, 2 and 4 match in number but include an unknown one.
    if (isKnown && total == doneTasks_.size()) {
        return false;
    }

    const std::unordered_set<EpisodeTaskId> before = std::exchange(doneTasks_, {});
    for (const Ref<EpisodeInfo>& episode : getAllEpisodes()) {
        forEachDone(*episode, [this](const EpisodeTaskId& id) { doneTasks_.insert(id); });
    }
    // A task recorded twice makes total exceed the set's size and forces a rebuild each time; this
    // comparison still reports no change then.
    return doneTasks_ != before;
}

bool WorldTaskController::isEpisodeComplete(const EpisodeInfo& episode, int doneTasksCount) const {
    return doneTasksCount == episode.tasks().getTotalTasks();
}

// Returns the first live episode that is not done. When all are done it returns the last live one,
// so the line keeps an episode to show; the result is empty only if every episode is turned off or
// there are none.
Ref<EpisodeInfo> WorldTaskController::getCurrentEpisode() const {
    Ref<EpisodeInfo> lastComplete;
    for (const Ref<EpisodeInfo>& episode : getAllEpisodes()) {
        if (episode->tasks().tasksList.isEpisodeTurnOff) {
            continue;
        }
        if (!isEpisodeDone(episode->episodeId())) {
            return episode;
        }
        lastComplete = episode;
    }
    return lastComplete;
}

const EpisodeTasksGroup* WorldTaskController::getCurrentTasksGroup() const {
    if (!currentEpisodeInfo_ || currentEpisodeInfo_->tasksGroups().empty()) {
        return nullptr;
    }
    const auto& groups = currentEpisodeInfo_->tasksGroups();
    const EpisodeTasksGroup* unfinished =
        Lists::findIf(groups, [this](const auto& group) { return !isTasksGroupFinished(group); });
    // A finished episode keeps its last group, from which getActiveTasks then offers nothing. The
    // pointer leads into the current episode's own groups, so it must not be used after that
    // episode is gone.
    return unfinished ? unfinished : &groups.back();
}

void WorldTaskController::updateActiveTasks() {
    currentEpisodeInfo_ = getCurrentEpisode();
    currentEpisode_.setValue(currentEpisodeInfo_ ? currentEpisodeInfo_->episodeId() : "");
    // A locked line still publishes its current episode, but its list of offered tasks is left as
    // it was.
    if (!isTasksActive()) {
        return;
    }
    reportNewEpisode();
    activeMapTasks_.setValue(getActiveTasks());
    // Has to follow the line above, as it reads the published tasks. It only gathers the items;
    // refreshTasksRequirements is what publishes them.
    refreshRequiredItems();
}

void WorldTaskController::reportNewEpisode() {
    // The first episode seen only becomes the one to compare with. If the constructor recorded
    // episode 1 and the first player is already in episode 5, the change is not logged, because
    // hasPlayer_ is still false.
    if (hasPlayer_ && reportedEpisode_ && currentEpisodeInfo_ &&
        reportedEpisode_ != currentEpisodeInfo_) {
        NewAnalyticsManager::Instance().logFeatureUnlock(FeatureType::NewEpisode,
                                                         currentEpisodeInfo_->episodeId());
    }
    reportedEpisode_ = currentEpisodeInfo_;
}

MapTaskList WorldTaskController::getActiveTasks() {
    // Also sets the group that currentTasksGroup() returns, or null if the line has none.
    currentTasksGroup_ = getCurrentTasksGroup();
    if (!currentTasksGroup_) {
        if (!std::exchange(hasWarnedOfNoTasks_, true)) {
            Log::warning("No active episodes! The line \"{}\" has no map tasks", controllerId());
        }
        return {};
    }
    // Relies on updateActiveTasks having set currentEpisode_ beforehand; one answer serves the
    // whole group.
    const bool shouldRaise =
        episodeTasksPriceController_.shouldIncreaseTasksPrice(currentEpisode_.value());
    MapTaskList active;
    for (const Ref<SerTask>& task : currentTasksGroup_->tasks) {
        if (!isMapTaskDone(task->fullTaskId) && doesTaskDependenciesFinished(*task) &&
            isTaskUnlocked(*task)) {
            // The price is raised before the list is published, so subscribers see the final one.
            // Tasks come by here on every refresh, and the price controller skips those already
            // raised.
            if (shouldRaise) {
                episodeTasksPriceController_.increaseEpisodeTaskPrice(*task);
            }
            active.push_back(task);
        }
    }
    return active;
}

bool WorldTaskController::doesTaskDependenciesFinished(const SerTask& task) const {
    // Dependencies are task numbers within the same episode: {3, 5} needs both done there, and an
    // empty list holds at once.
    return std::all_of(task.dependencies.begin(), task.dependencies.end(),
                       [&](int id) { return isMapTaskDone({task.fullTaskId.episodeId, id}); });
}

void WorldTaskController::refreshRequiredItems() {
    // Starts afresh, so items wanted only by finished tasks drop out. Map and board tasks both
    // contribute.
    mergeItemsForTasks_.clear();
    std::vector<const MergeItem*> knownItems;
    const auto gather = [&](const auto& tasks) {
        for (const auto& task : tasks) {
            for (const MergeItemQuantity& required : task->mergeItems()) {
                mergeItemsForTasks_.insert(required.mergeItemSerializationId);
                knownItems.push_back(required.item());
            }
        }
    };
    gather(activeMapTasks_.value());
    gather(activeLevelTasks_.value());
    DiscoveriesManager::Instance().addKnownItems(knownItems);
}

void WorldTaskController::refreshTasksRequirements() {
    // Must run first, since it refills mergeItemsForTasks_, which is published next.
    updateActiveTasks();
    requiredForTasks_.setValue(mergeItemsForTasks_);
}

// Publishing makes the extra controllers look again, and one of them may answer with a new list.
// That waits for this round to end: otherwise later subscribers would hear the older list last.
void WorldTaskController::rebuildActiveLevelTasks() {
    // A call made while a list is being published returns here; the loop of the outer call then
    // gathers again and picks up the newer lists.
    if (std::exchange(isPublishingLevelTasks_, true)) {
        return;
    }
    while (true) {
        BoardTaskList tasks;
        for (const Ref<IExtraTaskController>& extra : extraControllers_) {
            Lists::append(tasks, extra->activeBoardTasks().value());
        }
        // The loop ends once the gathered list equals the published one, so the extra controllers
        // must settle: one that answered each publication with a different list would keep it
        // running.
        if (ITaskExtensions::isSame(activeLevelTasks_.value(), tasks)) {
            break;
        }
        activeLevelTasks_.setValue(std::move(tasks));
    }
    isPublishingLevelTasks_ = false;
}

void WorldTaskController::rebuildActiveMapExtraTasks() {
    TaskList tasks;
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        Lists::append(tasks, extra->activeMapTasks().value());
    }
    // An unchanged list is not published again, which spares subscribers needless work.
    if (!ITaskExtensions::isSame(activeMapExtraTasks_.value(), tasks)) {
        activeMapExtraTasks_.setValue(std::move(tasks));
    }
}

void WorldTaskController::updateCanFinishMapTasks() {
    MapTaskList tasks = activeMapTasks_.value();
    // Filters a copy, so the published list of offered tasks stays whole.
    std::erase_if(tasks, [this](const Ref<IMapTask>& task) { return !canFinishTask(*task); });

    int count = Lists::count(tasks);
    readyToFinishMapTasks_.setValue(count);
    for (const Ref<ITaskController>& line : additionalTaskControllers()) {
        // Only the second count includes other lines: 2 ready tasks here and 1 in an additional
        // line publish 2 and then 3.
        count += line->readyToFinishMapTasks().value();
    }
    readyToFinishMapTasksWithAdditional_.setValue(count);
    // Comes last because it moves the list away; its subscribers already find both counts up to
    // date.
    canFinishMapTasks_.setValue(std::move(tasks));
}
