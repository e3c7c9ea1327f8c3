#pragma once

#include "world/progress/player_worlds.h"

class EpisodeInfo;
class SerTask;

/// Makes up the records of done tasks, for the tools that skip ahead in the story.
namespace TasksGeneralUtilities {

using Records = std::vector<CompletedTask>;

/// "[3] (3)Rescue her hair".
std::string getTaskInternalName(const SerTask& task);

/// With the decor that its script would save; of a choice, a free one at random.
CompletedTask getCompletedTask(const SerTask& task);
Records getAllCompletedEpisodeTasks(const EpisodeInfo& episode);
/// What must be done before a task opens: the groups before its own, and what it depends on there.
Records getCompletedEpisodeTasks(const EpisodeInfo& episode, const SerTask& task, bool includeLast);

/// Queues the approval of each. Nothing is paid or granted.
void saveTasksToBackend(const std::string& episodeId, const Records& records);

} // namespace TasksGeneralUtilities
