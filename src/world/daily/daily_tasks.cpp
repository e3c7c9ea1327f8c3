/*
 * Defines each kind of generated task as a constant row of type, texts and template, and the
 * classes that pair such a row with their own items, prizes or goals. The shared base answers
 * questions of identity and text from the row. What goes to JSON is only the number and the task's
 * own data, as the class already implies the row.
 */
#include "world/daily/daily_tasks.h"

#include "analytics/analytics_types.h"
#include "core/json/json.h"
#include "core/text/translation.h"

#include <fmt/core.h>

namespace {

// Tasks keep a reference to their row, so rows need static lifetime, as these constants have. The
// texts are keys here and are translated on each call.
constexpr GeneratedTaskKind DAILY{TaskType::DailyTask,
                                  MissionType::DailyMergeTask,
                                  "daily.task",
                                  LazyTranslation::_("Daily task"),
                                  LazyTranslation::_("This task requires more items"),
                                  &TasksTemplates::dailyTaskTemplate};

// Takes its texts from `DAILY`, which therefore has to be defined above it.
constexpr GeneratedTaskKind MULTI{TaskType::MultiTask, MissionType::DailyMergeMultiTask,
                                  "daily.multi.task",  DAILY.title,
                                  DAILY.toast,         &TasksTemplates::dailyMultiTaskTemplate};

constexpr GeneratedTaskKind TRAIN{TaskType::TrainTask,
                                  MissionType::MergeTrainTask,
                                  "train.task",
                                  LazyTranslation::_("Train task"),
                                  LazyTranslation::_("This truck requires more items"),
                                  &TasksTemplates::dailyTaskTemplate};

// The last value overrides the default pop-up priority of 50.
constexpr GeneratedTaskKind TIMER{TaskType::DailyTimerTask,
                                  MissionType::DailyMergeTimerTask,
                                  "timer.task",
                                  LazyTranslation::_("Daily timer task"),
                                  LazyTranslation::_("This task requires more progress"),
                                  &TasksTemplates::dailyTimerTaskTemplate,
                                  45};

constexpr GeneratedTaskKind VIDEO{
    TaskType::DailyVideoTask,
    MissionType::DailyVideoTask,
    "video.task",
    LazyTranslation::_("Rewarded Videos"),
    LazyTranslation::_("The video is not available now. Please try again later"),
    &TasksTemplates::dailyVideoTaskTemplate};

} // namespace

template <class Base>
std::string GeneratedTask<Base>::taskId() const {
    // With number 3 the daily kind gives "daily.task.3". The combined task has no number, so its
    // id is just "daily.multi.task".
    return number_ ? fmt::format("{}.{}", kind_.category, *number_) : kind_.category;
}

template <class Base>
std::string GeneratedTask<Base>::title() const {
    return Translation::_(kind_.title);
}

template <class Base>
std::string GeneratedTask<Base>::toastIfCanNotFinishTask() const {
    return Translation::_(kind_.toast);
}

// The member templates are defined in this source file, so other files can link only against the
// bases instantiated here. A further base needs its own line.
template class GeneratedTask<ITask>;
template class GeneratedTask<IBoardTask>;

// The item lists belong to an inherited class, so they are filled in the body and not in the
// initializer list.
DailyTask::DailyTask(int dailyTaskId, std::vector<MergeItemQuantity> items,
                     std::vector<MergeItemQuantity> prizes)
    : GeneratedTask(DAILY, dailyTaskId) {
    mergeItems_ = std::move(items);
    prizeItems_ = std::move(prizes);
}

JSONObject DailyTask::toJSON() const {
    JSONObject json{{"taskId", dailyTaskId()}};
    return json.setIfAny("mergeItems", mergeItems_).setIfAny("prizeItems", prizeItems_);
}

// Restores the number and items only. The kind is a reference bound at construction, so an object
// of this class must exist before it is read.
void DailyTask::fromJSON(const JSONObject& json) {
    number_ = json.getInt("taskId");
    json.read("mergeItems", mergeItems_).read("prizeItems", prizeItems_);
}

// The list is constant once moved in, so a changed set of subtasks needs a new object, as
// `buildActiveBoardTasks` makes on each rebuild.
DailyMultiTask::DailyMultiTask(BoardTaskList subtasks)
    : GeneratedTask(MULTI, std::nullopt), subtasks(std::move(subtasks)) {}

// Sets no prizes, and the id follows from the track: track 2 gives "train.task.2".
TrainTask::TrainTask(int trainTaskId, std::vector<MergeItemQuantity> items)
    : GeneratedTask(TRAIN, trainTaskId) {
    mergeItems_ = std::move(items);
}

JSONObject TimerTask::toJSON() const {
    return {{"type", type}, {"scoreToAchieve", scoreToAchieve}, {"taskDuration", taskDuration}};
}

void TimerTask::fromJSON(const JSONObject& json) {
    json.read("type", type)
        .read("scoreToAchieve", scoreToAchieve)
        .read("taskDuration", taskDuration);
}

// Asks for no items: its goal is the counter, score and duration in `timerTask`.
DailyTimerTask::DailyTimerTask(int timerTaskId, TimerTask kind,
                               std::vector<MergeItemQuantity> prizes)
    : GeneratedTask(TIMER, timerTaskId), timerTask(kind) {
    prizeItems_ = std::move(prizes);
}

// The goal is nested under its own key, apart from the id and the prizes, and `fromJSON` has to
// use the same keys.
JSONObject DailyTimerTask::toJSON() const {
    JSONObject json{{"taskId", timerTaskId()}};
    return json.setIfAny("prizeItems", prizeItems_).set("timerTask", timerTask);
}

void DailyTimerTask::fromJSON(const JSONObject& json) {
    number_ = json.getInt("taskId");
    json.read("prizeItems", prizeItems_).read("timerTask", timerTask);
}

// The collect type is copied in the initializer list, and the rewards are moved out of the
// by-value parameter afterwards, so the caller's own copy is unaffected.
DailyVideoTask::DailyVideoTask(int videoTaskId, DailyVideoTaskReward reward)
    : GeneratedTask(VIDEO, videoTaskId), rewardCollectType(reward.collectType) {
    prizeItems_ = std::move(reward.rewards);
}
