#pragma once

#include "app/story/episode_task_id.h"
#include "catalog/merge_item_quantity.h"
#include "economy/wallet/currency.h"
#include "platform/base/object.h"
#include "task_catalog/task_types.h"

enum class MissionType;
struct TransactionBenefit;

/// The names of the layout templates with which a screen shows each kind of task.
struct TasksTemplates {
    std::string heroTaskTemplate;
    std::string taskPopUpOneRowTemplate;
    std::string dailyTaskTemplate;
    std::string dailyMultiTaskTemplate;
    std::string dailyTimerTaskTemplate;
    std::string dailyVideoTaskTemplate;
    std::string tournamentTaskTemplate;
    std::string crossPromoItemOneRowTemplate;
};

/// One prize as a list shows it: an item, or else an amount of experience.
struct ExtendedMergeItemPrize {
    const MergeItem* mergeItem = nullptr;
    int experience = 0;
};

namespace ExtendedMergeItemPrizeExtensions {
/// One prize for each unit of each quantity.
std::vector<ExtendedMergeItemPrize>
convertToExtendedPrize(const std::vector<MergeItemQuantity>& items);
} // namespace ExtendedMergeItemPrizeExtensions

/// Anything that the player can finish for a prize.
class ITask : public Object {
public:
    virtual std::string taskId() const = 0;
    virtual std::string title() const = 0;
    /// The items it asks for. Each has the amount 1: one that is wanted twice is listed twice.
    const std::vector<MergeItemQuantity>& mergeItems() const { return mergeItems_; }
    bool asksFor(std::string_view itemId) const;
    const std::vector<MergeItemQuantity>& prizeItems() const { return prizeItems_; }
    virtual std::optional<Currency> prizeCurrency() const { return std::nullopt; }
    virtual std::optional<Currency> requiresCurrency() const { return std::nullopt; }
    virtual TaskType getTaskType() const = 0;
    /// The player level from which it can be finished; 0 for any.
    virtual int minExperienceLevel() const { return 0; }
    virtual std::string getTaskTemplate(const TasksTemplates& templates) const = 0;
    /// Higher ones are listed first. `finishProgress` is the share of its requirements now met.
    virtual int getTaskPopUpPriority(float finishProgress) const = 0;
    virtual bool hasUnlockAnimation() const { return false; }
    virtual std::string analyticsId() const { return taskId(); }
    virtual std::string analyticsCategory() const = 0;
    virtual MissionType analyticsType() const = 0;
    /// Translated.
    virtual std::string toastIfCanNotFinishTask() const = 0;
    virtual std::vector<ExtendedMergeItemPrize> getPrizes() const;

protected:
    std::vector<MergeItemQuantity> mergeItems_;
    std::vector<MergeItemQuantity> prizeItems_;
};

/// A task shown beside the board.
class IBoardTask : public ITask {
public:
    virtual BoardTaskHero hero() const { return BoardTaskHero::HeroDirurada; }
    /// Such a task has no widget of its own on the board's task panel.
    virtual bool isMultiTaskPart() const { return false; }
    /// The mark of a required item when the task can be finished now, and when it cannot.
    virtual ItemRequirementState fullCompleteState() const {
        return ItemRequirementState::FullComplete;
    }
    virtual ItemRequirementState halfCompleteState() const {
        return ItemRequirementState::HalfComplete;
    }
};

/// A task of an episode, paid for with coins and played on the map.
class IMapTask : public ITask {
public:
    /// The state group of the room or the hero that it changes; empty for none.
    virtual const std::string& groupId() const = 0;
    virtual int tasksEditorId() const = 0;
    virtual const EpisodeTaskId& episodeTaskId() const = 0;
    virtual EpisodeTaskType episodeTaskType() const = 0;
    virtual int prizeExperience() const = 0;
    /// The name of its picture among the episode's task sprites.
    virtual const std::string& icon() const = 0;
    virtual int taskOrder() const = 0;
};

using TaskList = std::vector<Ref<ITask>>;
using BoardTaskList = std::vector<Ref<IBoardTask>>;
using MapTaskList = std::vector<Ref<IMapTask>>;

namespace ITaskExtensions {

/// Whether the lists hold tasks of the same ids, in any order.
bool isSame(const TaskList& a, const TaskList& b);
bool isSame(const BoardTaskList& a, const BoardTaskList& b);

/// The task's prizes as a reward, with the items addressed to that board.
TransactionBenefit getPrizesBenefit(const ITask& task, const std::optional<std::string>& tableId);

} // namespace ITaskExtensions
