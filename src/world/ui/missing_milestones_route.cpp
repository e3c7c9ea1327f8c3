/*
 * Hands out, in a single check, the rewards of one episode that a player has earned but not
 * received: two milestone rewards and the avatar for the reveal task. `miniRoute` looks at a
 * stored flag, has `MissingRewards` claim what is due, and shows it all in one pop-up. Claiming
 * comes before showing, so the rewards do not depend on the pop-up. The route's callback runs at
 * once if nothing is due, and otherwise after the pop-up.
 */
#include "world/ui/missing_milestones_route.h"

#include "app/scenes/game_scene.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/api.h"
#include "core/storage/key_value_reader.h"
#include "economy/avatar/avatar_actions.h"
#include "platform/base/lists.h"
#include "popups/ui/reward_pop_up.h"
#include "world/content/episode_info.h"
#include "world/content/ser_task.h"
#include "world/task_manager.h"

namespace {

constexpr char EPISODE_ID[] = "episode-ravavizo-vido-1";
constexpr char AVATAR_BENEFIT_ID[] = "ravavizo-vido-episode-1";

class MissingRewards {
public:
    explicit MissingRewards(WorldTaskController& line) : line_(line) {}

    std::vector<TransactionBenefit> claim() {
        std::vector<TransactionBenefit> benefits;
        // The braces are evaluated from left to right, so the milestones are claimed before the
        // avatar. The loop takes each element by value because the list's own elements are const
        // and could not be moved from.
        for (std::optional<TransactionBenefit> benefit :
             {tryClaimMissingMilestoneTaskBenefit(milestoneTask1_),
              tryClaimMissingMilestoneTaskBenefit(milestoneTask2_),
              tryClaimMissingRevealTaskBenefit()}) {
            if (benefit) {
                benefits.push_back(std::move(*benefit));
            }
        }
        return benefits;
    }

private:
    std::optional<TransactionBenefit>
    tryClaimMissingMilestoneTaskBenefit(const EpisodeTaskId& taskId) {
        const Ref<SerTask> task = line_.getTaskById(taskId);
        // Due only if the task exists, carries a benefit, is done and has not been claimed. The
        // last test keeps a reward that was taken in the normal way from being given twice.
        if (!task || !task->milestoneBenefit || !line_.isMapTaskDone(taskId) ||
            line_.isEpisodeMilestoneRewardClaimed(taskId)) {
            return std::nullopt;
        }
        line_.claimEpisodeMilestoneReward(*task);
        return *task->milestoneBenefit;
    }

    std::optional<TransactionBenefit> tryClaimMissingRevealTaskBenefit() {
        // The avatar has no claim mark on the line; owning it already is what shows that it was
        // received.
        if (!line_.isMapTaskDone(revealTask_) ||
            Lists::contains(Api::Instance().currentPlayer()->coreData.unlockedAvatars,
                            AVATAR_BENEFIT_ID)) {
            return std::nullopt;
        }
        const Ref<EpisodeInfo> episode = line_.getEpisodeById(EPISODE_ID);
        // The avatar is granted only while the episode's content still lists it as a reveal bonus.
        if (!episode || !Lists::contains(episode->tasks().tasksList.episodeRevealBonus.avatars,
                                         AVATAR_BENEFIT_ID)) {
            return std::nullopt;
        }
        ApiPendingActions::Instance().addAction(makeRef<UnlockAvatarAction>(AVATAR_BENEFIT_ID),
                                                PendingActionMode::SaveImmediately);
        return TransactionBenefit::avatarBenefit(AVATAR_BENEFIT_ID);
    }

    WorldTaskController& line_;
    const EpisodeTaskId milestoneTask1_{EPISODE_ID, 4};
    const EpisodeTaskId milestoneTask2_{EPISODE_ID, 11};
    const EpisodeTaskId revealTask_{EPISODE_ID, 19};
};

// Scene, benefit and callback are taken by value because the coroutine goes on after `miniRoute`
// has returned and its locals are gone.
Task<void> showReward(Ref<GameScene> scene, TransactionBenefit benefit, CallbackVoid callback) {
    co_await RewardPopUp::show(scene, {benefit, RewardLayout::RavavizoVidoMissingMilestone});
    callback();
}

} // namespace

std::vector<TransactionBenefit>
RavavizoVidoMissingMilestonesRoute::claimMissingRewards(WorldTaskController& line) {
    return MissingRewards(line).claim();
}

void RavavizoVidoMissingMilestonesRoute::miniRoute(GameScene& scene, MiniRouteParams&,
                                                   CallbackVoid callback) {
    KeyValueReaderBool missingMilestonesChecked("ravavizo-vido.milestones-checked");
    std::vector<TransactionBenefit> benefits;
    if (!missingMilestonesChecked.value()) {
        benefits = claimMissingRewards(*TaskManager::Instance().ravavizoVidoTasks());
        // Set even when nothing was due, so the check is not repeated. It follows the claims, so
        // an exception thrown there leaves the flag unset and the next pass tries again.
        missingMilestonesChecked.setValue(true);
    }
    if (benefits.empty()) {
        callback();
        return;
    }
    // The task is not awaited; the callback tells the caller that the pop-up is over. Several
    // benefits are merged so that the player sees one pop-up.
    showReward(&scene,
               benefits.size() == 1 ? benefits.front()
                                    : BonusGiftExtensions::mergeBenefits(benefits),
               std::move(callback));
}
