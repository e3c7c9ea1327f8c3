/*
 * Counts finished map tasks by asking the controller group by group; it keeps no state, and a
 * missing current episode or group counts as 0.
 */
#include "world/lines/episode_task_controller.h"

#include "platform/base/lists.h"
#include "world/content/episode_info.h"

namespace EpisodeTaskControllerExtensions {

int getEpisodeDoneTasks(const IEpisodeTaskController& controller, const EpisodeInfo& episode) {
    int sum = 0;
    for (const EpisodeTasksGroup& group : episode.tasksGroups()) {
        const int done = controller.getGroupDoneTasks(group);
        sum += done;
        // With groups of 3, 4 and 5 tasks and 3, 2 and 1 done, the sum is 3 + 2 = 5: the third
        // group is not asked.
        if (done < Lists::count(group.tasks)) {
            break;
        }
    }
    return sum;
}

int getCurrentEpisodeDoneTasks(const IEpisodeTaskController& controller) {
    const Ref<EpisodeInfo>& episode = controller.currentEpisodeInfo();
    return episode ? getEpisodeDoneTasks(controller, *episode) : 0;
}

int getCurrentGroupDoneTasks(const IEpisodeTaskController& controller) {
    const EpisodeTasksGroup* group = controller.currentTasksGroup();
    return group ? controller.getGroupDoneTasks(*group) : 0;
}

} // namespace EpisodeTaskControllerExtensions
