/*
 * Fills the task pop-up's rows for daily tasks, the timed task and the ladder of video tasks. The
 * first two share showTask(), and the timed row adds a countdown that restarts the pop-up. The
 * video row sets up one RewardBox per step and stores them in order, so that prepareToRemove() can
 * pick the task's box and let its prizes fly out. A box hands its prizes to the info button and
 * reads them back for the flight, so init() has to come first.
 */
#include "world_view/task_popup/daily_task_rows.h"

#include "backend/player/api.h"
#include "board/tables/merge_item_transaction_item.h"
#include "core/text/translation.h"
#include "core/tween/tween_manager.h"
#include "platform/base/lists.h"
#include "platform/base/main_loop.h"
#include "world/daily/daily_task_controller.h"
#include "world/daily/daily_timer_tasks_controller.h"
#include "world/daily/daily_video_task_controller.h"
#include "world/progress/task_statuses.h"
#include "world/tasks/task_controller_queries.h"
#include "world_view/task_popup/tasks_tab.h"

#include <fmt/core.h>

REGISTER_COMPONENT(DailyTaskOneRow);
REGISTER_COMPONENT(DailyTimerTaskOneRow);
REGISTER_COMPONENT(DailyVideoTaskOneRow);
REGISTER_COMPONENT(RewardBox);

using TaskControllerExtensions::getExtraTaskController;

namespace {

constexpr float PULSE_SCALE = 1.2f;
constexpr float SCALE_DURATION = 1.1f;
constexpr float PULSE_PAUSE = 1.5f;
constexpr int PRIZE_INTERVAL_MS = 400;
/// Of a flying prize, against its box.
constexpr float PRIZE_SIZE = 1.4f;
constexpr float PRIZE_END_SCALE = 0.2f;

} // namespace

void DailyTaskOneRow::createRow() {
    showTask(Translation::_(task_->title()), 0, DailyTaskController::DAILY_TASKS_MAX_COUNT);
}

void DailyTaskOneRow::showTask(std::string_view title, int progress, int goal) {
    taskTitle_->setText(title);
    progressLabel_->setText(fmt::format("{0}/{1}", progress, goal));
    // The casts keep the fraction: 2 of 5 gives 0.4, where integer division would give 0. A goal
    // of 0 leaves the bar empty instead of dividing by it.
    progressBar_->setValue(goal > 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 0);
    canFinishTaskPin_->setActive(taskController_->canFinishTask(*task_));
    showPrizes();
    connectDoItButton(*doItButton_);
}

void DailyTimerTaskOneRow::createRow() {
    const auto task = task_.as<DailyTimerTask>();
    const auto controller = getExtraTaskController<DailyTimerTasksController>(*taskController_);
    showTask(DailyTimerTasksController::getDailyTimerTaskName(*task),
             controller->getCurrentTimerTaskProgress(), task->timerTask.scoreToAchieve);
    // Connected before the timer starts, so that its end can't pass unheard.
    taskTimer_->signalOnTimeUp.AddListener(this, [this] { parent().parentPopUp().restart(); });
    taskTimer_->startTimer(controller->getTimerTaskEndTime());
}

void DailyVideoTaskOneRow::createRow() {
    const auto controller = getExtraTaskController<DailyVideoTaskController>(*taskController_);
    taskTitle_->setText(controller->getDailyVideoTaskTitle(*task_));
    connectDoItButton(*watchButton_);
    connectDoItButton(*claimButton_);
    initPrizeBoxes();

    // While today's videos aren't finished there is nothing to count down to, so the row returns
    // before the timer is set up. Both buttons are connected by then, whichever state is chosen.
    if (!controller->isTaskFinishedForToday()) {
        const bool isFree =
            task_.as<DailyVideoTask>()->rewardCollectType == RewardCollectType::Free;
        taskStatusLayout_->setState(isFree ? TaskStatusLayout::FreeStepAvailable
                                           : TaskStatusLayout::VideoStepAvailable);
        return;
    }
    taskStatusLayout_->setState(TaskStatusLayout::Completed);
    // The controller is captured by value because the local is gone when the timer runs out. Its
    // onTimerUp() decides whether the pop-up restarts.
    timer_->signalOnTimeUp.AddListener(this, [this, controller] {
        if (controller->onTimerUp()) {
            parent().parentPopUp().restart();
        }
    });
    timer_->startTimer(controller->getTimeTillNextDay());
}

void DailyVideoTaskOneRow::initPrizeBoxes() {
    const int current =
        Api::Instance().currentPlayer()->mergeData->dailyVideoTaskStatus->currentVideoTaskIndex;
    for (RewardBox* box : sceneObject().findAll<RewardBox>(true)) {
        // The number of boxes stored so far is this one's step, so the push has to stay at the end
        // of the loop. With a current index of 2, boxes 0 and 1 get the check mark, box 2 pulses
        // and later ones do neither.
        const int step = Lists::count(prizeBoxes_);
        box->init(DailyVideoTaskRewards::getRewardsByTaskIndex(step).rewards,
                  parent().parentPopUp().infoWidgetPlace());
        box->setDone(step < current);
        if (step == current) {
            box->startAnimation();
        }
        prizeBoxes_.push_back(box);
    }
}

Task<void> DailyVideoTaskOneRow::prepareToRemove() {
    const int step = task_.as<DailyVideoTask>()->videoTaskId();
    // An id outside the stored boxes, such as 5 when there are five, falls back to
    // completedTask().
    const bool hasBox = step >= 0 && step < Lists::count(prizeBoxes_);
    return hasBox ? prizeBoxes_[step]->launchPrizesAnimation() : completedTask();
}

void RewardBox::init(const std::vector<MergeItemQuantity>& prizes, SceneObject& infoWidgetPlace) {
    TransactionItems items;
    for (const MergeItemQuantity& prize : prizes) {
        items.push_back(makeRef<MergeItemTransactionItem>(prize));
    }
    info_->init(std::move(items), infoWidgetPlace);
}

void RewardBox::startAnimation() {
    // Grows for 1.1 s, shrinks for 1.1 s and rests for 1.5 s, which makes a round of 3.7 s.
    UTweenManager::of(*this).runAction(
        info_, UTweenAction::RepeatForever(UTweenAction::ScaleTo(SCALE_DURATION, PULSE_SCALE)
                                               .then(UTweenAction::ScaleTo(SCALE_DURATION, 1))
                                               .then(UTweenAction::DelayTime(PULSE_PAUSE))));
}

Task<void> RewardBox::launchPrizesAnimation() {
    std::vector<Task<void>> flights;
    for (int index = 0; index < Lists::count(info_->items()); ++index) {
        flights.push_back(prizeAnimationTask(index));
    }
    return whenAll(std::move(flights));
}

Task<void> RewardBox::prizeAnimationTask(int index) {
    // Prizes leave in turn: the first at once, the second after 400 ms, the third after 800 ms.
    // The token ties the wait to this box, whose members are read right after it.
    co_await delayMs(index * PRIZE_INTERVAL_MS, getCancellationToken(this));
    co_await PrizeDestinations::startAnimation(info_->items()[index],
                                               {.originPosition = boxHolder_->worldPosition(),
                                                .size = boxHolder_->size() * PRIZE_SIZE,
                                                .endScale = PRIZE_END_SCALE});
}
