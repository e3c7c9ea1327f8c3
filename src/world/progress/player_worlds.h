#pragma once

#include "core/json/json_support.h"

/// What the player has chosen and bought for one map task.
struct CompletedTask {
    /// Done without a choice of decor.
    static constexpr int ServerId_Done = 10;
    static constexpr int ServerId_FirstFreeDecor = 11;
    static constexpr int ServerId_LastFreeDecor = 13;

    int taskId = 0;
    /// The decor last approved; 0 while the task is not done.
    int serverId = 0;
    std::vector<int> boughtDecors;

    bool isDone() const { return serverId >= ServerId_Done; }
    void markAsBought(int decor);
    bool isBought(int decor) const;
    const std::vector<int>& getBoughtDecor() const { return boughtDecors; }

    void fromJSON(const JSONObject& json);
};

/// The rewarded videos watched so far towards one decor variant.
struct DecorPurchaseProgress {
    int taskId = 0;
    int serverId = 0;
    int completedSteps = 0;

    void addCompletedSteps(int count) { completedSteps += count; }

    void fromJSON(const JSONObject& json);
};

/// The player's progress in one episode. What a lookup returns is good until the next change.
struct PlayerWorld {
    /// The episode's id.
    std::string worldId;
    /// A task that is not done has an entry too once one of its decors was bought.
    std::vector<CompletedTask> tasks;
    std::vector<DecorPurchaseProgress> decorsPurchaseProgress;
    std::vector<int> claimedMilestoneRewards;

    const std::vector<CompletedTask>& completedTasks() const { return tasks; }
    /// Of two entries for one task, the later.
    const CompletedTask* getTask(int taskId) const;
    CompletedTask& getOrCreateTask(int taskId);
    void setCompletedTask(std::vector<CompletedTask> newTasks) { tasks = std::move(newTasks); }

    const DecorPurchaseProgress* getDecorPurchaseProgress(int taskId, int serverId) const;
    DecorPurchaseProgress& getOrCreateDecorPurchaseProgress(int taskId, int serverId);
    void removeDecorPurchaseProgress(int taskId, int serverId);

    void setClaimedMilestoneReward(int taskId);
    bool isMilestoneRewardClaimed(int taskId) const;

    void fromJSON(const JSONObject& json);
};

/// The "worlds" section of the player record. The server writes it; the game only reads it.
class PlayerAllWorlds : public JSONSupport {
public:
    std::vector<PlayerWorld> worldsList;

    const PlayerWorld* getWorld(std::string_view episodeId) const;
    PlayerWorld& getOrCreateWorld(std::string_view episodeId);

    void fromJSON(const JSONObject& json) override;
};
