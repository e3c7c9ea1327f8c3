/*
 * Joins the tasks of several extra controllers into one list for an event's board. A change in
 * their tasks rebuilds the list; a changed list refreshes the wanted items, which go on to the
 * merge rules, and recounts the tasks that can be handed in. A change of the items on the table
 * also brings a recount. Questions about a single task, and finishing it, are passed to the extra
 * controllers.
 */
#include "events/episode/merge_event_task_controller.h"

#include "app/events/merge_game_event.h"
#include "app/scenes/world_rendering_params.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller_interface.h"
#include "framework/subjects/subject_helpers.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "world/task_manager.h"

MergeEventTaskController::MergeEventTaskController(Ref<IMergeGameEvent> event,
                                                   Ref<IMergeTableController> table,
                                                   ExtraTaskControllers extraControllers,
                                                   const SubjectContextRef& context)
    : gameEvent_(event), tableController_(std::move(table)),
      extraControllers_(std::move(extraControllers)), controllerId_(event->eventId()) {
    parentController_ =
        TaskManager::Instance().getWorldTaskController(WorldTaskControllerId::ZODIDAVID_IVEDA);
    if (parentController_) {
        parentController_->setGameEvent(event);
    }
    // The extra controllers are initialised before their task lists are read further down, and
    // even when there is no table.
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        extra->init(context, *this);
    }
    // Without a table none of the subscriptions below are made, so the task list and the count
    // keep their initial values.
    if (!tableController_) {
        Log::error("[Caught] tableController is null");
        return;
    }

    requiredForTasks_.subscribe(context,
                                {this, [this](const ItemIdSet& items) {
                                     tableController_->mergeRules().onItemsForTasksUpdated(items);
                                 }});
    // The list is still empty at this point, so the initial call is skipped; the first rebuild
    // that finds tasks sets off the refresh.
    activeLevelTasks_.subscribe(context, {this, [this] { refreshRequiredItems(); }}, SKIP_INITIAL);
    std::vector<ISubject<>> boardTaskSources;
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        boardTaskSources.push_back(extra->activeBoardTasks());
    }
    MergeBehaviorSubjects::mergeToSubject(boardTaskSources)
        .subscribe(context, {this, [this] { rebuildActiveLevelTasks(); }});
    // Whether a task can be handed in may change with the table while the list stays the same, so
    // both are sources of the recount.
    MergeBehaviorSubjects::mergeToSubject(
        {activeLevelTasks_, tableController_->onItemsOnTableChanged()})
        .subscribe(context, {this, [this] { updateCanFinishLevelTasks(); }});
}

bool MergeEventTaskController::canFinishTask(const ITask& task) const {
    // One extra controller that accepts the task is enough.
    return Lists::findIf(extraControllers_, [&task](const auto& extra) {
               return extra->canFinishTask(task);
           }) != nullptr;
}

CurrentEvent MergeEventTaskController::analyticsEventInfo() const {
    return tableController_ ? tableController_->eventInfo() : CurrentEvent();
}

Task<bool> MergeEventTaskController::finishTask(Ref<ITask> task) {
    // The controllers are tried in order until one reports that it finished the task. The copied
    // reference keeps the current controller alive while the coroutine is suspended in it.
    for (std::size_t i = 0; i < extraControllers_.size(); ++i) {
        const Ref<IExtraTaskController> extra = extraControllers_[i];
        if (co_await extra->finishTask(task)) {
            co_return true;
        }
    }
    co_return false;
}

std::optional<WorldRenderingParams>
MergeEventTaskController::getSceneRenderingParams(const ITask*) {
    return std::nullopt;
}

int MergeEventTaskController::getDoneTasks(TaskType taskType) const {
    int done = 0;
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        done += extra->getDoneTasks(taskType);
    }
    return done;
}

void MergeEventTaskController::rebuildActiveLevelTasks() {
    BoardTaskList tasks;
    for (const Ref<IExtraTaskController>& extra : extraControllers_) {
        Lists::append(tasks, extra->activeBoardTasks().value());
    }
    // The sources also signal when the joined list comes out the same. Setting it only on a
    // difference spares the refresh of wanted items and the recount that hang on it.
    if (!ITaskExtensions::isSame(activeLevelTasks_.value(), tasks)) {
        activeLevelTasks_.setValue(std::move(tasks));
    }
}

void MergeEventTaskController::refreshRequiredItems() {
    // The set drops repeats: if two tasks want the same item, its id is in it once, while the list
    // of known items gets it twice.
    ItemIdSet itemIds;
    MergeItems known;
    for (const Ref<IBoardTask>& task : activeLevelTasks_.value()) {
        for (const MergeItemQuantity& required : task->mergeItems()) {
            itemIds.insert(required.mergeItemSerializationId);
            known.push_back(required.item());
        }
    }
    // The items are made known to the discoveries before the board is told that tasks want them.
    DiscoveriesManager::Instance().addKnownItems(known);
    requiredForTasks_.setValue(std::move(itemIds));
}

void MergeEventTaskController::updateCanFinishLevelTasks() {
    int count = 0;
    for (const Ref<IBoardTask>& task : activeLevelTasks_.value()) {
        // With three active tasks of which two can be finished, the count is 2.
        count += canFinishTask(*task) ? 1 : 0;
    }
    readyToFinishBoardTasks_.setValue(count);
}
