#include "world/ui/missing_milestones_route.h"

#include "app/scenes/game_scene.h"
#include "core/storage/key_value_reader.h"
#include "popups/reward_pop_up.h"
#include "world/content/ser_task.h"
#include "world/task_manager.h"

namespace {

constexpr char EPISODE_ID[] = "episode-ravavizo-vido-1";
constexpr int MILESTONE_TASKS[] = {4, 11};

std::vector<TransactionBenefit> claimMissingBenefits() {
    WorldTaskController& line = *TaskManager::Instance().ravavizoVidoTasks();
    std::vector<TransactionBenefit> benefits;
    for (const int taskId : MILESTONE_TASKS) {
        const Ref<SerTask> task = line.getTaskById({EPISODE_ID, taskId});
        if (task && task->milestoneBenefit && line.isMapTaskDone(task->fullTaskId) &&
            !line.isEpisodeMilestoneRewardClaimed(task->fullTaskId)) {
            line.claimEpisodeMilestoneReward(*task);
            benefits.push_back(*task->milestoneBenefit);
        }
    }
    // TODO(friends): once task 19 is done, unlock the avatar "ravavizo-vido-episode-1" of the
    // episode's reveal bonus if the player lacks it, and add it to the benefits.
    return benefits;
}

Task<void> showReward(Ref<GameScene> scene, TransactionBenefit benefit, CallbackVoid callback) {
    co_await RewardPopUp::show(scene, {benefit, RewardLayout::RavavizoVidoMissingMilestone});
    callback();
}

} // namespace

void RavavizoVidoMissingMilestonesRoute::miniRoute(GameScene& scene, MiniRouteParams&,
                                                   CallbackVoid callback) {
    KeyValueReaderBool missingMilestonesChecked("ravavizo-vido.milestones-checked");
    std::vector<TransactionBenefit> benefits;
    if (!missingMilestonesChecked.value()) {
        benefits = claimMissingBenefits();
        missingMilestonesChecked.setValue(true);
    }
    if (benefits.empty()) {
        callback();
        return;
    }
    showReward(&scene,
               benefits.size() == 1 ? benefits.front()
                                    : BonusGiftExtensions::mergeBenefits(benefits),
               std::move(callback));
}
