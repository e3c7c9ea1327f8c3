#pragma once

#include "platform/base/weak.h"
#include "world/content/episode_package.h"
#include "world/content/ser_all_tasks.h"

class EpisodeRoomSprites;
class SerWorld;

/// One stage of an episode: tasks of one type, all of which are done before the next stage opens.
struct EpisodeTasksGroup {
    int sequenceId = 0;
    EpisodeTaskType taskType{};
    std::vector<Ref<SerTask>> tasks;
};

/// A loaded episode: its tasks, cut into groups, and its room.
class EpisodeInfo : public Object {
public:
    /// Both throw a `ContentError` for a faulty file.
    static Ref<EpisodeInfo> create(EpisodePackage& package);
    static Task<Ref<EpisodeInfo>> createAsync(Ref<EpisodePackage> package);

    EpisodeInfo(EpisodePackage& package, SerAllTasks tasks, Ref<SerWorld> room);
    ~EpisodeInfo() override;

    const std::string& episodeId() const { return episodeId_; }
    const EpisodePackage& package() const { return *package_; }
    const SerAllTasks& tasks() const { return tasks_; }
    const Ref<SerWorld>& room() const { return room_; }
    const std::vector<EpisodeTasksGroup>& tasksGroups() const { return tasksGroups_; }
    /// Whether its hero is that of an earlier episode, and starts from her look there.
    bool hasBaseMainEpisode() const;

    /// Empty unless loaded.
    const Ref<EpisodeRoomSprites>& roomSprites() const { return roomSprites_; }
    /// Loads nothing when the episode's download has failed.
    Task<void> loadRoomSprites();
    void unloadRoomSprites();

private:
    void buildTasksGroups();

    Weak<EpisodePackage> package_;
    std::string episodeId_;
    SerAllTasks tasks_;
    Ref<SerWorld> room_;
    std::vector<EpisodeTasksGroup> tasksGroups_;
    Ref<EpisodeRoomSprites> roomSprites_;
};

/// The episodes of one line, with lookups across them.
class EpisodesTasksCollection : public Object {
public:
    explicit EpisodesTasksCollection(std::vector<Ref<EpisodeInfo>> episodes);

    const std::vector<Ref<EpisodeInfo>>& episodes() const { return episodes_; }
    Ref<EpisodeInfo> getEpisode(std::string_view episodeId) const;
    Ref<SerTask> getTaskById(const EpisodeTaskId& id) const;
    Ref<SerCustomTask> getCustomTaskById(const std::string& name) const;
    std::vector<Ref<SerTask>> allTasksList() const;
    int getTotalTasks() const;

private:
    std::vector<Ref<EpisodeInfo>> episodes_;
};
