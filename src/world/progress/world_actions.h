#pragma once

#include "app/story/episode_task_id.h"
#include "backend/pending/pending_action.h"

struct PlayerWorld;

/// A change to the player's progress in one map task. None replaces another: each is delivered.
class WorldTaskAction : public PendingAction {
public:
    std::string_view apiVersion() const final { return "1.0"; }
    void updatePlayer(Player& player) final;

protected:
    explicit WorldTaskAction(const EpisodeTaskId& task)
        : worldId_(task.episodeId), taskId_(task.taskId) {}

    virtual void updateWorld(PlayerWorld& world) const = 0;

    const std::string worldId_;
    const int taskId_;
};

/// Finishes a task with a decor, or changes the decor of one that is done.
class ApproveTaskAction : public WorldTaskAction {
public:
    ApproveTaskAction(const EpisodeTaskId& task, int serverId, bool isEdit)
        : WorldTaskAction(task), serverId_(serverId), isEdit_(isEdit) {}

    std::string_view actionId() const override { return "world.tasks.approve-task"; }
    JSONObject getActionParams() const override;

private:
    void updateWorld(PlayerWorld& world) const override;

    int serverId_;
    bool isEdit_;
};

class BuyNewDecorAction : public WorldTaskAction {
public:
    BuyNewDecorAction(const EpisodeTaskId& task, int serverId)
        : WorldTaskAction(task), serverId_(serverId) {}

    std::string_view actionId() const override { return "world.tasks.buy-new-decor"; }
    JSONObject getActionParams() const override;

private:
    void updateWorld(PlayerWorld& world) const override;

    int serverId_;
};

/// Counts videos watched towards a decor.
class AddDecorPurchaseStepsAction : public WorldTaskAction {
public:
    AddDecorPurchaseStepsAction(const EpisodeTaskId& task, int serverId, int stepsCount)
        : WorldTaskAction(task), serverId_(serverId), stepsCount_(stepsCount) {}

    std::string_view actionId() const override { return "world.tasks.add-decor-purchase-steps"; }
    JSONObject getActionParams() const override;

private:
    void updateWorld(PlayerWorld& world) const override;

    int serverId_;
    int stepsCount_;
};

/// Forgets the counted videos; a `BuyNewDecorAction` then grants the decor.
class CompleteDecorPurchaseProgressAction : public WorldTaskAction {
public:
    CompleteDecorPurchaseProgressAction(const EpisodeTaskId& task, int serverId)
        : WorldTaskAction(task), serverId_(serverId) {}

    std::string_view actionId() const override {
        return "world.tasks.complete-decor-purchase-progress";
    }
    JSONObject getActionParams() const override;

private:
    void updateWorld(PlayerWorld& world) const override;

    int serverId_;
};

/// Records that a task's milestone reward was granted.
class ClaimEpisodeMilestoneRewardAction : public WorldTaskAction {
public:
    explicit ClaimEpisodeMilestoneRewardAction(const EpisodeTaskId& task) : WorldTaskAction(task) {}

    std::string_view actionId() const override { return "world.tasks.claim-milestone-reward"; }
    JSONObject getActionParams() const override;

private:
    void updateWorld(PlayerWorld& world) const override;
};
