#pragma once

#include "world_view/tools/story_findings.h"

class EpisodeInfo;
class SerTask;

/// Checks that a map task can be shown, played and saved in its episode.
namespace TaskCheck {

void checkMapTask(const SerTask& task, const EpisodeInfo& episode, const StoryFindings& findings);
/// All that a custom task has.
void checkScript(const SerTask& task, const EpisodeInfo& episode, const StoryFindings& findings);

} // namespace TaskCheck
