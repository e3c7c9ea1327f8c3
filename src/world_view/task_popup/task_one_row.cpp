/*
 * Builds the row of a task and plays out its ending. init stores the row's context and calls
 * createRow, which the concrete row overrides to fill its widgets and connect its button; a tap is
 * passed to the parent tab together with the row's controller and task. The ending is split into
 * separate awaitable steps, the last of which destroys the row.
 */
#include "world_view/task_popup/task_one_row.h"

#include "app/prizes/prize_flights.h"
#include "app/prizes/transaction_item.h"
#include "core/tween/tween_manager.h"
#include "world/content/episode_info.h"
#include "world/lines/episode_task_controller.h"
#include "world_view/task_popup/extended_merge_item_prize_viewer.h"
#include "world_view/task_popup/tasks_tab.h"

REGISTER_COMPONENT(TaskPopUpOneRow);

namespace {

constexpr float REMOVAL_DELAY = 0.3f;
constexpr float REMOVAL_SECONDS = 0.5f;

} // namespace

void TaskOneRow::init(TaskPopUpTabTasks& parent, Ref<ITaskController> taskController,
                      Ref<ITask> task) {
    parent_ = &parent;
    taskController_ = std::move(taskController);
    task_ = std::move(task);
    // Comes last because the overriding createRow reads task_ and taskController_ straight away.
    createRow();
}

void TaskOneRow::connectDoItButton(CandyButton& button) {
    if (!taskController_->canFinishTask(*task_)) {
        button.setBackground(CandyButton::Background::DisabledColor);
    }
    button.signalOnClick().AddListener(this,
                                       [this] { parent_->onTaskDoClick(taskController_, task_); });
}

void TaskOneRow::showPrizes() {
    const std::vector<ExtendedMergeItemPrize> prizes = task_->getPrizes();
    const auto viewers = prizeViewers_->findAll<ExtendedMergeItemPrizeViewer>(true);
    // The number of viewers is fixed by the layout: with 3 viewers and 2 prizes the third is
    // switched off, and prizes beyond the last viewer are not shown.
    for (size_t i = 0; i < viewers.size(); ++i) {
        viewers[i]->sceneObject().setActive(i < prizes.size());
        if (i < prizes.size()) {
            viewers[i]->init(prizes[i]);
        }
    }
}

Task<void> TaskOneRow::prepareToRemove() {
    if (buttonsLayout_) {
        buttonsLayout_->setState(TaskButtonMode::Done);
    }
    return completedTask();
}

Task<void> TaskOneRow::showItemsFlyAnimation(CancellationToken token) const {
    const std::optional<Currency> price = task_->requiresCurrency();
    // A free task, or a row without a coins destination, goes straight to the prizes.
    if (price && price->amount > 0 && coinsDestination_) {
        co_await PrizeDestinations::startReverseAnimation(
            price->getTransactionItem(), {.originPosition = coinsDestination_->worldPosition()});
        // Checked after each flight, so a cancellation while the price flies throws here and the
        // prizes do not start.
        token.throwIfCancelled();
    }
    if (prizeViewers_) {
        co_await flyPrizes();
        token.throwIfCancelled();
    }
}

Task<void> TaskOneRow::flyPrizes() const {
    // The flights are all launched in the loop and awaited as one, so they overlap instead of
    // following each other.
    std::vector<Task<void>> flights;
    for (const auto* viewer : prizeViewers_->findAll<ExtendedMergeItemPrizeViewer>()) {
        flights.push_back(viewer->launchAnimation());
    }
    return whenAll(std::move(flights));
}

Task<void> TaskOneRow::removeTask() {
    // The wait of 0.3 s and the fade of 0.5 s are awaited together, so the object goes about 0.8 s
    // after the call.
    co_await UTweenManager::of(*this).runActionAndWait(
        this, UTweenAction::DelayTime(REMOVAL_DELAY)
                  .then(UTweenAction::FadeToWidget(REMOVAL_SECONDS, 0)));
    sceneObject().setActive(false);
    sceneObject().destroy();
}

void TaskPopUpOneRow::createRow() {
    const auto task = task_.as<SerTask>();
    if (!task) {
        throw std::invalid_argument("Only SerTask is supported");
    }
    const EpisodePackage& episode =
        taskController_.as<IEpisodeTaskController>()->currentEpisodeInfo()->package();

    taskShortTitle_->setTextKey(task->title());
    // An icon or theme value that is not set leaves the widget as the layout made it.
    if (!task->icon().empty()) {
        taskIcon_->setImage(episode.taskSprite(task->icon()));
    }
    if (!episode.theme.rowBackground.empty()) {
        background_->setImage(episode.theme.rowBackground);
    }
    if (episode.theme.titleOutlineColor) {
        taskShortTitle_->setOutlineColor(*episode.theme.titleOutlineColor);
    }
    showPrizes();

    const Currency price = task->requiresCurrency().value_or(Currency());
    doItButtonLayout_->setState(hasLabelButton() ? "LabelButton" : "CoinsButton");
    // The coins button is filled even when the label button shows, but only the one that
    // doItButton returns gets the listener.
    doItCoinsButton_->sceneObject().component<StateLayout>()->setState(price.currencyType);
    doItCoinsButton_->setCoinsQuantity(price.amount);
    connectDoItButton(doItButton());
}

// Needs both the Go label and a price of zero: a Go task that costs 50 shows the coins button, so
// that its price stays visible.
bool TaskPopUpOneRow::hasLabelButton() const {
    return task_.as<SerTask>()->doButtonCustomLabel == DoButtonCustomLabel::Go &&
           task_->requiresCurrency().value_or(Currency()).amount == 0;
}

// Makes the same choice as the layout state in createRow, so the button returned is the one on
// show.
CandyButton& TaskPopUpOneRow::doItButton() const {
    return hasLabelButton() ? *doItLabelButton_ : *doItCoinsButton_;
}
