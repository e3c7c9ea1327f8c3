/*
 * Defines the pending actions that save task statuses and the list of announced episodes. Each
 * carries its own copy of the data, which getActionParams sends and updatePlayer writes into the
 * local player, so both sides get the same value. The template does this for any section, and the
 * structs derived from it add only an action id, a key and the member to write.
 */
#pragma once

#include "backend/pending/pending_action.h"
#include "backend/player/merge_player.h"
#include "world/progress/task_statuses.h"

/// Saves one section of the game-state record whole, in place of any queued save of it.
template <class Status, Section<Status> MergePlayer::* section>
class UpdateStatusAction : public MergePendingAction {
public:
    std::string_view actionId() const override { return actionId_; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override { return {{key_, status_}}; }
    // The member pointer picks the section and the dereference reaches its status. The status is
    // overwritten, not merged, so it must arrive with all its fields filled in.
    void updatePlayer(MergePlayer& player) override { *(player.*section) = status_; }
    bool allowReplacement() const override { return true; }
    // Agrees without looking at the other action. Nothing is lost by dropping an earlier save of
    // the same section, because this one holds the whole status.
    bool shouldReplace(const PendingAction&) const override { return true; }

protected:
    UpdateStatusAction(std::string_view actionId, std::string_view key, Status status)
        : actionId_(actionId), key_(key), status_(std::move(status)) {}

private:
    // These are views, so the text passed in must outlive the action; the string literals used
    // below do.
    std::string_view actionId_;
    std::string_view key_;
    Status status_;
};

// The member pointer and the key must stand for the same section: the first decides what changes
// locally, the second what is sent.
struct UpdateBoardTasksSkipAction
    : UpdateStatusAction<BoardTasksSkipStatus, &MergePlayer::boardTasksSkipStatus> {
    explicit UpdateBoardTasksSkipAction(const BoardTasksSkipStatus& status)
        : UpdateStatusAction("merge.board-tasks-skip.update", "boardTasksSkipStatus", status) {}
};

struct UpdateDailyTaskAction
    : UpdateStatusAction<DailyTasksStatus, &MergePlayer::dailyTasksStatus> {
    explicit UpdateDailyTaskAction(const DailyTasksStatus& status)
        : UpdateStatusAction("merge.dailytask.save", "dailyTasksStatus", status) {}
};

struct UpdateDailyTimerTaskAction
    : UpdateStatusAction<DailyTimerTaskStatus, &MergePlayer::dailyTimerTaskStatus> {
    explicit UpdateDailyTimerTaskAction(const DailyTimerTaskStatus& status)
        : UpdateStatusAction("merge.dailytimertask.save", "dailyTimerTaskStatus", status) {}
};

struct UpdateDailyVideoTaskAction
    : UpdateStatusAction<DailyVideoTaskStatus, &MergePlayer::dailyVideoTaskStatus> {
    explicit UpdateDailyVideoTaskAction(const DailyVideoTaskStatus& status)
        : UpdateStatusAction("merge.daily-video-task.save", "dailyVideoTaskStatus", status) {}
};

/// Records which event episodes have been announced.
class ShownEpisodesIntroSave : public MergePendingAction {
public:
    // Expects the full list, not just the new episodes, since updatePlayer puts it in place of the
    // old one.
    explicit ShownEpisodesIntroSave(std::vector<std::string> episodeIds)
        : shownEpisodesIntro_(std::move(episodeIds)) {}

    std::string_view actionId() const override { return "events.intro.shown-episodes-intro"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override {
        return {{"shownEpisodesIntro", shownEpisodesIntro_}};
    }
    void updatePlayer(MergePlayer& player) override {
        player.shownEpisodesIntro = shownEpisodesIntro_;
    }
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    std::vector<std::string> shownEpisodesIntro_;
};
