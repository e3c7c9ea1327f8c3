#pragma once

#include "platform/base/ordered.h"
#include "world/content/ser_task.h"

/// An episode's header and its map tasks in the order written. The texts are translation keys.
struct SerTaskEpisode {
    std::vector<Ref<SerTask>> tasks;
    bool isDebug = false;
    std::string episodeTitle;
    std::string episodeDescription;
    /// Such an episode is passed over by its line.
    bool isEpisodeTurnOff = false;
    TransactionBenefit episodeRevealBonus;
    std::string introTitle;
    std::string introDescription;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

struct SerTaskCustomTasks {
    std::vector<Ref<SerCustomTask>> tasks;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// The tasks file of one episode, with its lookups. Of two tasks with one id, the later counts.
class SerAllTasks {
public:
    Ref<SerTask> getTaskById(int editorId) const { return tasks_.valueOr(editorId); }
    Ref<SerCustomTask> getCustomTaskById(const std::string& name) const;
    std::vector<Ref<SerTask>> getChooseDecorTasksByGroupId(std::string_view groupId) const;
    /// The last task that chooses that group's decor.
    Ref<SerTask> getVariationTaskForGroup(const std::string& groupId) const;
    int getTotalTasks() const { return static_cast<int>(tasks_.size()); }

    JSONObject toJSON() const;
    /// Throws a `ContentError` for a dependency that is missing or leads back to its task.
    void fromJSON(const JSONObject& json);

    SerTaskEpisode tasksList;
    SerTaskCustomTasks customTasksList;
    std::vector<Ref<SerTask>> milestoneRewardTasks;

private:
    void assignDrawOrder();
    int getOrder(SerTask& task);

    OrderedMap<int, Ref<SerTask>> tasks_;
    OrderedMap<std::string, Ref<SerCustomTask>> customTasks_;
    OrderedMap<std::string, Ref<SerTask>> variationTasks_;
};
