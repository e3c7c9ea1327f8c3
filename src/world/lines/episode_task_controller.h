#pragma once

#include "task_catalog/task_controller.h"

class EpisodeInfo;
struct EpisodeTasksGroup;

/// A task controller whose map tasks come in episodes.
class IEpisodeTaskController : public ITaskController {
public:
    /// Empty for a line without a live episode.
    virtual const Ref<EpisodeInfo>& currentEpisodeInfo() const = 0;
    /// Null while the line is locked or has no tasks.
    virtual const EpisodeTasksGroup* currentTasksGroup() const = 0;
    /// The episode last shown on the map; at first the current one.
    virtual Ref<EpisodeInfo> lastRenderedEpisode() = 0;
    virtual void setLastRenderedEpisode(Ref<EpisodeInfo> episode) = 0;
    virtual Ref<EpisodeInfo> getEpisodeById(std::string_view id) const = 0;
    virtual int getGroupDoneTasks(const EpisodeTasksGroup& group) const = 0;
    virtual const std::vector<Ref<EpisodeInfo>>& getAllEpisodes() const = 0;
    virtual bool isEpisodeDone(const std::string& episodeId) const = 0;
};

namespace EpisodeTaskControllerExtensions {
/// Counts up to and including the first unfinished group.
int getEpisodeDoneTasks(const IEpisodeTaskController& controller, const EpisodeInfo& episode);
int getCurrentEpisodeDoneTasks(const IEpisodeTaskController& controller);
int getCurrentGroupDoneTasks(const IEpisodeTaskController& controller);
} // namespace EpisodeTaskControllerExtensions
