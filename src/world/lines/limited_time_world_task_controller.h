#pragma once

#include "world/lines/world_task_controller.h"

/// The line whose episodes are played during board events. An episode whose event is over counts
/// as complete whatever its tasks say.
class LimitedTimeWorldTaskController : public WorldTaskController {
public:
    using WorldTaskController::WorldTaskController;

    bool isLimitedTimeEpisodeDone(const EpisodeInfo& episode) const;
    /// The episode that the running or the next event plays; empty when none is left.
    Ref<EpisodeInfo> getEpisodeForEvent() const;

protected:
    /// The ids of the events that are over, which are those of the episodes they played.
    virtual std::vector<std::string> pastEventIds() const;

private:
    bool isEpisodeComplete(const EpisodeInfo& episode, int doneTasksCount) const override;
    Ref<EpisodeInfo> getCurrentEpisode() const override;
};
