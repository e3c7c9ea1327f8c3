/*
 * Builds the records that stand for finished tasks and queues them for the server. A single record
 * is read out of the task's own action script. The episode functions collect such records, either
 * for the whole episode or for what comes before one task. Building records queues nothing: a
 * caller passes the finished list to saveTasksToBackend, which adds one pending action for each
 * record in the order of the list.
 */
#include "world_view/tools/tasks_general_utilities.h"

#include "backend/pending/api_pending_actions.h"
#include "platform/base/lists.h"
#include "platform/base/random.h"
#include "world/content/episode_info.h"
#include "world/progress/world_actions.h"

#include <fmt/core.h>

namespace {

// The upper bound of the draw is never below 1, so a count of 0 still gives a valid range. A draw
// of 0 takes the first id, 1 the second and anything else the third.
int pickFreeDecor(const SerTask& task, const SerTaskAction& choice) {
    const int draw = Random::shared().range(0, std::max(task.activeOldFreeDecorsCount, 1));
    return draw == 0 ? choice.serverId1() : draw == 1 ? choice.serverId2() : choice.serverId3();
}

/// The tasks of the group that the task depends on, directly or not, each once.
std::vector<const SerTask*> prerequisitesIn(const EpisodeTasksGroup& group, const SerTask& task) {
    // Doubles as the set of visited tasks: a task already in it is not pushed again, so shared or
    // circular dependencies still end. The order is that of discovery. If 5 depends on 3 and 4,
    // and 3 on 1, the result is 3, 4, 1.
    std::vector<const SerTask*> found;
    for (std::vector<const SerTask*> stack{&task}; !stack.empty();) {
        const SerTask* next = stack.back();
        stack.pop_back();
        for (const int id : next->dependencies) {
            const Ref<SerTask>* other = Lists::findIf(group.tasks, [id](const Ref<SerTask>& each) {
                return each->tasksEditorId() == id;
            });
            // An id that matches no task of this group gives null and is passed over.
            if (other && !Lists::contains(found, other->get())) {
                found.push_back(other->get());
                stack.push_back(other->get());
            }
        }
    }
    return found;
}

} // namespace

namespace TasksGeneralUtilities {

std::string getTaskInternalName(const SerTask& task) {
    return fmt::format("[{0}] ({1}){2}", task.tasksEditorId(), task.taskOrder(), task.title());
}

CompletedTask getCompletedTask(const SerTask& task) {
    CompletedTask record{.taskId = task.tasksEditorId()};
    // Read from the end, so the last state change wins. A done mark sets the id but lets the
    // search go on: for ChangeState followed by MarkTaskDone the record first gets ServerId_Done
    // and then the id of the ChangeState. With none of these actions the record keeps its default
    // serverId.
    for (auto step = task.actions.rbegin(); step != task.actions.rend(); ++step) {
        switch (step->type) {
        case TaskActionType::ChangeState:
            record.serverId = step->serverId1();
            return record;
        case TaskActionType::ChangeStateChoose:
            record.serverId = pickFreeDecor(task, *step);
            return record;
        case TaskActionType::MarkTaskDone:
        case TaskActionType::EpisodeRevealBonus:
            record.serverId = CompletedTask::ServerId_Done;
            break;
        default:
            break;
        }
    }
    return record;
}

Records getAllCompletedEpisodeTasks(const EpisodeInfo& episode) {
    Records records;
    for (const Ref<SerTask>& task : episode.tasks().tasksList.tasks) {
        records.push_back(getCompletedTask(*task));
    }
    return records;
}

Records getCompletedEpisodeTasks(const EpisodeInfo& episode, const SerTask& task,
                                 bool includeLast) {
    Records records;
    for (const EpisodeTasksGroup& group : episode.tasksGroups()) {
        // Groups ahead of the task's own are taken whole, and the loop stops at its own. A task
        // that is in no group therefore yields the records of all groups.
        if (!Lists::contains(group.tasks, &task)) {
            for (const Ref<SerTask>& earlier : group.tasks) {
                records.push_back(getCompletedTask(*earlier));
            }
            continue;
        }
        for (const SerTask* prerequisite : prerequisitesIn(group, task)) {
            records.push_back(getCompletedTask(*prerequisite));
        }
        if (includeLast) {
            records.push_back(getCompletedTask(task));
        }
        break;
    }
    return records;
}

void saveTasksToBackend(const std::string& episodeId, const Records& records) {
    for (const CompletedTask& record : records) {
        ApiPendingActions::Instance().addAction(makeRef<ApproveTaskAction>(
            EpisodeTaskId{episodeId, record.taskId}, record.serverId, false));
    }
}

} // namespace TasksGeneralUtilities
