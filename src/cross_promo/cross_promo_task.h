#pragma once

#include "cross_promo/cross_promo_manager.h"
#include "task_catalog/task.h"
#include "task_catalog/task_controller.h"

/// Another game of the maker as a task: finishing it opens the game or its store page, and asks
/// and gives nothing.
class CrossPromoTask final : public ITask {
public:
    explicit CrossPromoTask(CrossPromoPackage package) : crossPromoPackage(std::move(package)) {}

    std::string taskId() const override { return crossPromoPackage.gameId; }
    std::string title() const override { return crossPromoPackage.gameName; }
    TaskType getTaskType() const override { return TaskType::CrossPromoTask; }
    std::string getTaskTemplate(const TasksTemplates& templates) const override {
        return templates.crossPromoItemOneRowTemplate;
    }
    /// After every other task.
    int getTaskPopUpPriority(float /*finishProgress*/) const override { return -10000; }
    std::string analyticsCategory() const override { return "cross-promo.task"; }
    MissionType analyticsType() const override;
    std::string toastIfCanNotFinishTask() const override { return {}; }
    std::vector<ExtendedMergeItemPrize> getPrizes() const override { return {}; }

    const CrossPromoPackage crossPromoPackage;
};

/// Offers a promoted game in the task pop-up, drawn anew each time that opens.
class CrossPromoTaskController final : public IExtraTaskController {
public:
    void onTaskPopUpOpened() override { rebuildTask(); }
    Task<bool> finishTask(Ref<ITask> task) override;
    bool canFinishTask(const ITask& task) const override {
        return task.getTaskType() == TaskType::CrossPromoTask;
    }
    void init(const SubjectContextRef& /*context*/, ITaskController& /*taskController*/) override {
        rebuildTask();
    }

private:
    void rebuildTask();
};

/// A line whose factories include this one shows the cross-promotion task.
struct CrossPromoTaskControllerFactory : IExtraTaskControllerFactory {
    Ref<IExtraTaskController> createExtraTaskController() const override;
};

namespace CrossPromotion {

/// Opens the game when it is installed, or else its store page.
void openOrInstall(const CrossPromoPackage& package);

} // namespace CrossPromotion
