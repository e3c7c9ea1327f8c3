/*
 * Turns progress in tasks, levels, tutorials, dialogues and decorations into analytics events.
 * Most methods send at once, often to more than one service, each with its own event names and
 * numbering; logExperienceOverflow is the exception, as it only stores values in the user info.
 * The helpers in the unnamed namespace build the parameters that several events share, so a task
 * or tutorial step is described the same way in each. Task counts come from the main task line in
 * TaskManager, level timing from getUserInfo(). The dialogue, decoration and overflow methods do
 * nothing until isInit_ is set.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/delta_dna_analytics.h"
#include "analytics/first_session.h"
#include "analytics/new_analytics_manager.h"
#include "backend/pending/pending_action.h"
#include "economy/rewards/transaction_benefit.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"
#include "services/analytics/statistics2.h"
#include "world/task_manager.h"

#include <fmt/core.h>

namespace {

using namespace FirstSessionEvent;

// Ordered by count: entry 0 belongs to the first finished world task, entry 8 to the ninth.
// Inserting or reordering entries shifts the step that each count reports.
constexpr Info FIRST_MAP_TASKS[] = {Task1_Start, Task2_Start, Task3_Start, Task4_Start, Task5_Start,
                                    Task6_Start, Task7_Start, Task8_Start, Task9_Start};
// Counts of finished world tasks that also go out as attribution events; counts between them, such
// as 11, send none.
constexpr int TASK_MILESTONES[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 75, 100, 125};
constexpr int LEVEL_MILESTONES[] = {1, 2, 3, 4, 8, 10, 15, 20, 25};
constexpr const char* LEVELS_NAME = "main_experience";

// Counts the finished tasks of the main line that have the same type as this task, so world tasks
// and other types are numbered separately.
int doneTasksLike(const ITask& task) {
    return TaskManager::Instance().mainTasks()->getDoneTasks(task.getTaskType());
}

// Shared by task_unlock and tasks_complete, which keeps their task fields alike. Only the ids of
// the required items are joined, as in "a,b"; the required quantities are not part of the text.
StatisticsParameters getTaskParameters(const ITask& task) {
    std::vector<std::string> itemIds;
    for (const MergeItemQuantity& required : task.mergeItems()) {
        itemIds.push_back(required.mergeItemSerializationId);
    }
    return {{"task_name", task.analyticsCategory()},
            {"task_internal_id", task.taskId()},
            {"task_items_required", Strings::join(itemIds, ",")},
            {"task_type", task.analyticsType()}};
}

// Whole seconds from time until now, rounded down: a difference of 90500 gives 90. A time that was
// never set gives 0 instead of a huge span.
int secondsSince(BackendTime time) {
    return time.isTimeSet() ? static_cast<int>(BackendTime::Now().timeSince(time) / 1000) : 0;
}

std::string typeOf(const TutorialReport& tutorial) {
    return enumName(tutorial.isBlockingTutorial ? TutorialType::FullTutorial
                                                : TutorialType::HintTutorial);
}

// The one place that shapes ftue_flow, so start, step and finish events differ only in their
// values. Only logTutorialFinish passes true for isComplete.
void logTutorialFlow(const std::string& tutorialId, int step, const std::string& stepName,
                     bool isComplete, int seconds) {
    DeltaDnaAnalytics::logEvent("ftue_flow", {{"ftue_name", tutorialId},
                                              {"ftue_version", 1},
                                              {"ftue_step", step},
                                              {"ftue_step_name", stepName},
                                              {"ftue_complete_flag", isComplete},
                                              {"ftue_duration", seconds}});
}

} // namespace

void AnalyticsManager::logOpenTaskPopUp(int tasks, int canDoTasks) {
    Statistics2::logEvent("Open Task PopUp", {{"tasks", tasks}, {"canDoTasks", canDoTasks}});
}

void AnalyticsManager::logCloseTaskPopUp(int tasks, int canDoTasks) {
    Statistics2::logEvent("Close Task PopUp", {{"tasks", tasks}, {"canDoTasks", canDoTasks}});
}

// The taskId sent here is a running number, not the task's own id, which goes out as internalId.
// With 4 tasks of this type done, the task being started is number 5.
void AnalyticsManager::logStartTask(const ITask& task) {
    Statistics2::logEvent("Start Task", {{"internalId", task.taskId()},
                                         {"taskName", task.title()},
                                         {"taskId", doneTasksLike(task) + 1}});
}

void AnalyticsManager::logFinishTask(const std::string& tableId, const ITask& task,
                                     const CurrentEvent& currentEvent) {
    // Read once, so that the step, the milestone and task_completed_cnt all carry the same number.
    // The finished task has to be in the count already, or each of them would be one behind.
    const int done = doneTasksLike(task);
    if (task.getTaskType() == TaskType::WorldTask) {
        // Both bounds protect the index done - 1: a count of 0 would read before the array and 10
        // would read past its nine entries. A count of 3 picks Task3_Start.
        if (done >= 1 && done <= std::ssize(FIRST_MAP_TASKS)) {
            FirstSession::logFirstSessionStep(FIRST_MAP_TASKS[done - 1]);
        }
        // Independent of the check above: the fifth world task logs its first-session step and
        // also sends taskid_5, while the tenth sends only taskid_10.
        if (Lists::contains(TASK_MILESTONES, done)) {
            logAttributionEvent(fmt::format("taskid_{}", done));
        }
    }
    DeltaDnaAnalytics::logEvent(
        "tasks_complete", getTaskParameters(task).setInt("task_completed_cnt", done), currentEvent);
    // The prize is worked out for the board named by tableId and becomes the mission's reward.
    NewAnalyticsManager::Instance().logMissionEnd(task.analyticsType(), task.analyticsCategory(),
                                                  task.analyticsId(),
                                                  ITaskExtensions::getPrizesBenefit(task, tableId));
}

// Opens the mission that logFinishTask later ends. Both pass the same type, category and id, which
// is what lets the two reports be matched.
void AnalyticsManager::logUnlockTask(const ITask& task, const CurrentEvent& currentEvent) {
    DeltaDnaAnalytics::logEvent("task_unlock", getTaskParameters(task), currentEvent);
    NewAnalyticsManager::Instance().logMissionStart(task.analyticsType(), task.analyticsCategory(),
                                                    task.analyticsId());
}

void AnalyticsManager::logCantFinishTask(const CurrentEvent& currentEvent) {
    DeltaDnaAnalytics::logEvent("tasks_requires_more_items", StatisticsParameters::none(),
                                currentEvent);
}

// newLevel is the level just reached. The services number it differently: on reaching level 4,
// level_complete reports finished_level 3, while the publisher is told that 4 is completed and 5
// is started.
void AnalyticsManager::logExperienceLevelUp(int newLevel,
                                            const std::optional<TransactionBenefit>& prize) {
    Statistics2::logEvent("Level Up", {{"newLevel", newLevel}});
    Statistics2::logLevelUp(newLevel);
    if (Lists::contains(LEVEL_MILESTONES, newLevel)) {
        logAttributionEvent(fmt::format("level_complete_{}", newLevel));
    }
    // Separate from the milestones above. Level 3 on the first day sends both level_complete_3 and
    // complete_level_3_first24hr; level 5 is no milestone and sends only the first-day event.
    if ((newLevel == 3 || newLevel == 5) && isFirstDay()) {
        logAttributionEvent(fmt::format("complete_level_{}_first24hr", newLevel));
    }
    // The duration runs from the stored lastLevelUp, so that must still hold the previous level-up
    // here. If it was never set, the duration is 0.
    DeltaDnaAnalytics::logEvent("level_complete",
                                {{"completion_duration", secondsSince(getUserInfo()->lastLevelUp)},
                                 {"finished_level", newLevel - 1}});
    NewAnalyticsManager& publisher = NewAnalyticsManager::Instance();
    publisher.logLevelCompleted(MissionType::ExperienceLevel, LEVELS_NAME, newLevel, prize);
    publisher.logLevelStart(MissionType::ExperienceLevel, LEVELS_NAME, newLevel + 1);
}

// Sends no event: it keeps the time and level in the user info and saves them with SaveLater. A
// later call overwrites both.
void AnalyticsManager::logExperienceOverflow(BackendTime time, int level) {
    if (isInit_) {
        getUserInfo()->experienceOverflowTime = time;
        getUserInfo()->experienceOverflowLevel = level;
        saveUser(PendingActionMode::SaveLater);
    }
}

void AnalyticsManager::logTutorial(const std::string& name) {
    Statistics2::logEvent("Tutorial Finished", {{"name", name}});
}

// The start is always step 1, not complete and with no time spent, whatever progressId and
// startTime hold.
void AnalyticsManager::logTutorialStart(const TutorialReport& progress) {
    logTutorialFlow(progress.tutorialId, 1, "Start", false, 0);
    UWrenAnalytics::logTutorialStart(typeOf(progress), progress.tutorialId);
}

// progressId counts from 0 and ftue_step from 1: a progressId of 2 is sent as step 3, "Step 3",
// while UWrenAnalytics gets the plain 2.
void AnalyticsManager::logTutorialStep(const TutorialReport& progress) {
    const int step = progress.progressId + 1;
    logTutorialFlow(progress.tutorialId, step, fmt::format("Step {}", step), false,
                    secondsSince(progress.startTime));
    UWrenAnalytics::logTutorialStep(typeOf(progress), progress.tutorialId, progress.progressId);
}

// Uses the same progressId + 1 as logTutorialStep, so the numbering carries on; the name "Finish"
// and the complete flag mark the end.
void AnalyticsManager::logTutorialFinish(const TutorialReport& progress) {
    logTutorialFlow(progress.tutorialId, progress.progressId + 1, "Finish", true,
                    secondsSince(progress.startTime));
    UWrenAnalytics::logTutorialCompleted(typeOf(progress), progress.tutorialId);
}

void AnalyticsManager::logStartDialog(const ITask& task, const std::string& dialogId) {
    if (isInit_) {
        Statistics2::logEvent("dialogue_start",
                              {{"task_id", task.taskId()}, {"dialog_id", dialogId}});
    }
}

void AnalyticsManager::logFinishDialog(const ITask& task, const std::string& dialogId) {
    if (isInit_) {
        Statistics2::logEvent("dialogue_finish",
                              {{"task_id", task.taskId()}, {"dialog_id", dialogId}});
    }
}

void AnalyticsManager::logSkipDialog(const ITask& task, const std::string& phraseText,
                                     const std::string& phraseHero) {
    if (isInit_) {
        // The phrase on screen and its speaker are sent with the skip, along with a figure that
        // count() takes from the dialogsSkipped field.
        Statistics2::logEvent("dialogue_skip",
                              {{"task_id", task.taskId()},
                               {"skip_text", phraseText},
                               {"skip_character", phraseHero},
                               {"skip_cnt", count(&AccumulatedUserInfo::dialogsSkipped)}});
    }
}

void AnalyticsManager::logChooseDecor(const std::string& episodeId, const IMapTask& task,
                                      int serverId, PurchaseType purchaseType, int amount) {
    if (!isInit_) {
        return;
    }
    // The decoration is named by task id and title, and its style by serverId, so serverId 2
    // becomes "V2". The purchase type is sent in lower case.
    DeltaDnaAnalytics::logEvent(
        "change_decoration",
        {{"decoration_type", task.taskId() + "-" + task.title()},
         {"decoration_style", fmt::format("V{}", serverId)},
         {"cost_type", Strings::toLower(enumName(purchaseType))},
         {"cost_amount", amount},
         {"change_decoration_cnt", count(&AccumulatedUserInfo::decorChanges)}});
    // The same choice in another form: episode "episode-2", task 9 and serverId 2 give
    // "episode.episode-2" and "task9.V2".
    UWrenAnalytics::logCharacterUpdated(enumName(task.episodeTaskType()), "episode." + episodeId,
                                        fmt::format("task{}.V{}", task.taskId(), serverId));
}
