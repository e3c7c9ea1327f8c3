/*
 * Keeps the slot of the one blocking tutorial in memory, and reads the finished set from the
 * current player's record. That set is not edited in place: a change copies it, alters the copy
 * and queues the whole of it as a pending action. A reset also changes `revision_`, which tells
 * the handles to drop a remembered "finished".
 */
#include "tutorials/tutorial_manager.h"

#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "core/storage/secured_key_value.h"
#include "platform/base/log.h"
#include "tutorials/tutorial_statuses.h"
#include "world/content/ser_task.h"

namespace {

constexpr const char* KEY = "tutorial-manager.all-status";

struct TaskHook {
    SignalVoid signalOnTaskFinished;
};

void save(AllTutorialStatuses statuses) {
    ApiPendingActions::Instance().addAction(makeRef<TutorialStatusSaveAction>(std::move(statuses)));
}

} // namespace

Routine TutorialManager::init() {
    // Without a result nothing is queued and no key is deleted.
    const auto reading = SecuredKeyValue::readAsync<AllTutorialStatuses>(KEY);
    co_yield reading;
    if (const auto old = reading.result()) {
        // Queued, or the next reply would replace the only copy that is left.
        save(*old);
        SecuredKeyValue::deleteKey(KEY);
    }
}

// The list and the named member share one handle object. Those members are declared after
// `tutorials_` because their initialisers push into it here, and members are built in the order of
// declaration.
TutorialManager::Handle TutorialManager::add(std::string tutorialId, bool isBlocking) {
    return tutorials_.emplace_back(
        makeRef<TutorialProgress>(*this, std::move(tutorialId), isBlocking));
}

bool TutorialManager::isAnotherTutorialActive(const std::string& newTutorialId) const {
    // A tutorial that already holds the slot does not keep itself out.
    if (!activeTutorial_ || activeTutorial_ == newTutorialId) {
        return false;
    }
    Log::warning("Can't start tutorial {} because {} is active", newTutorialId, *activeTutorial_);
    return true;
}

void TutorialManager::setActiveTutorial(std::string tutorialId) {
    // The id is set before the subject, so whoever reacts to the subject already finds the new
    // holder.
    activeTutorial_ = std::move(tutorialId);
    tutorialActive_.setValue(true);
}

void TutorialManager::cancelTutorial(const std::string& tutorialId) {
    // An empty slot equals no id, so ending a hint leaves another tutorial's slot alone.
    if (activeTutorial_ == tutorialId) {
        stopActiveTutorial();
    }
}

void TutorialManager::stopActiveTutorial() {
    activeTutorial_.reset();
    tutorialActive_.setValue(false);
}

const AllTutorialStatuses& TutorialManager::statuses() const {
    return *LocalApi::Instance().currentPlayer()->tutorialStatuses;
}

bool TutorialManager::isFinishedTutorial(const std::string& tutorialId) const {
    return statuses().finishedTutorials.contains(tutorialId);
}

void TutorialManager::markAsFinished(const std::string& tutorialId) {
    // A repeated finish is neither logged nor saved again, but it still frees the slot below.
    if (!isFinishedTutorial(tutorialId)) {
        AnalyticsManager::Instance().logTutorial(tutorialId);
        AllTutorialStatuses changed = statuses();
        changed.finishedTutorials.insert(tutorialId);
        save(std::move(changed));
    }
    cancelTutorial(tutorialId);
}

void TutorialManager::resetTutorial(const std::string& tutorialId) {
    AllTutorialStatuses changed = statuses();
    // `erase` gives 0 for a tutorial that was not finished, and then there is nothing to save and
    // no cache to drop.
    if (changed.finishedTutorials.erase(tutorialId) > 0) {
        revision_ = Guid::random();
        save(std::move(changed));
    }
}

void TutorialManager::resetTutorials() {
    revision_ = Guid::random();
    save({});
}

bool TutorialManager::isPremiereFirstTask(const SerTask& task) {
    return task.fullTaskId == EpisodeTaskId{"episode-zodidavid-iveda-1", 1};
}

void TutorialManager::onTaskFinished(const SerTask& task) {
    // The premiere's first task is followed by the lesson of its play button, which the map starts.
    if (task.tasksEditorId() > 0 && !isPremiereFirstTask(task)) {
        signalOnTaskFinished().Invoke();
    }
}

SignalVoid& TutorialManager::signalOnTaskFinished() {
    // The signal is held outside the manager, so the static methods reach it without an instance.
    return processWide<TaskHook>().signalOnTaskFinished;
}
