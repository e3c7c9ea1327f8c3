/*
 * Derives the look of a room or hero by replaying the completed tasks of an episode into a map
 * from group to state. Rooms and heroes use the same replay and differ only in the task mode it
 * lets through. A hero with a base episode starts from the states of that base, and her own are
 * laid over them.
 */
#include "world/content/world_holder.h"

#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/player_worlds.h"

// What a line's progress has made of an episode's room and hero. Kept apart from the loading, so
// that the content stands below the lines that read it.

namespace {

GroupStates getStates(const EpisodeInfo& episode, const WorldTaskController& controller,
                      EpisodeTaskMode mode) {
    // A player without a world for this episode has changed nothing in it, which gives an empty
    // map.
    const PlayerWorld* world = controller.worlds().getWorld(episode.episodeId());
    return world ? WorldHolder::getWorldStatePairs(episode.tasks(), world->tasks, mode)
                 : GroupStates();
}

} // namespace

EpisodeState WorldHolder::getWorldState(const EpisodeInfo& episode,
                                        const WorldTaskController& controller) const {
    return {getStates(episode, controller, EpisodeTaskMode::RoomDecoration),
            getHeroState(episode, controller)};
}

HeroState WorldHolder::getHeroState(const EpisodeInfo& episode,
                                    const WorldTaskController& controller) const {
    const HeroState own = getEpisodeHeroState(episode, controller);
    // The base id must name a loaded episode and the main line must exist, since both are
    // dereferenced below. Only one level is followed: a base of the base is not consulted.
    if (!episode.hasBaseMainEpisode()) {
        return own;
    }
    // Also in a friend's world, the base is the look that this player has given her.
    HeroState state = getEpisodeHeroState(*getEpisodeById(episode.package().baseHeroEpisode),
                                          *IMainTasks::Instance().mainTasks());
    // Own states win group by group: base {a: 1, b: 2} with own {b: 3} gives {a: 1, b: 3}.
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
        // Skips completions whose task the episode does not have, tasks that change no group, and
        // those of the other mode.
        if (!task || task->groupId().empty() || task->taskMode != mode) {
            continue;
        }
        const std::optional<std::string> state = task->getStateByServerId(entry.serverId);
        // The highest draw order decides a group, and on a tie the later completion does. With
        // orders 2, 1, 2 in completion order, the first is set, the second skipped and the third
        // replaces the first.
        if (state && task->drawOrder >= drawOrders.valueOr(task->groupId())) {
            states.set(task->groupId(), *state);
            drawOrders.set(task->groupId(), task->drawOrder);
        }
    }
    return states;
}
