/*
 * Turns the calls of a lesson into changes of the manager's slot and finished set, and into
 * analytics reports. The manager is held weakly: once it is gone, `canStart` and `isActive` say no
 * and finishing does nothing.
 */
#include "tutorials/tutorial_progress.h"

#include "analytics/analytics_manager.h"
#include "tutorials/tutorial_manager.h"

TutorialProgress::TutorialProgress(TutorialManager& manager, std::string tutorialId,
                                   bool isBlocking)
    : manager_(&manager), tutorialId_(std::move(tutorialId)), isBlocking_(isBlocking) {}

void TutorialProgress::setProgressId(int step) {
    // `exchange` stores the step before the comparison, so the report carries the new step, and
    // setting 2 twice logs it once.
    if (std::exchange(progressId_, step) != step) {
        AnalyticsManager::Instance().logTutorialStep(report());
    }
}

bool TutorialProgress::canStart() const {
    return manager_ && !isFinished() &&
           !(isBlocking_ && manager_->isAnotherTutorialActive(tutorialId_));
}

bool TutorialProgress::isActive() const {
    return manager_ && manager_->activeTutorial() == tutorialId_;
}

// Asked of many tutorials after every move. Only a reset can undo a yes, so only that is cached.
bool TutorialProgress::isFinished() const {
    // A cached "no" is asked again each time, while a "yes" holds until the revision changes.
    // Without a manager the last answer stands.
    if (manager_ && !(isFinishedCache_ && lastRead_ == manager_->revision())) {
        lastRead_ = manager_->revision();
        isFinishedCache_ = manager_->isFinishedTutorial(tutorialId_);
    }
    return isFinishedCache_;
}

void TutorialProgress::markAsStarted() {
    // A hint is reported as started but takes no slot.
    if (isBlocking_ && manager_) {
        manager_->setActiveTutorial(tutorialId_);
    }
    startTime_ = BackendTime::Now();
    AnalyticsManager::Instance().logTutorialStart(report());
}

void TutorialProgress::markAsFinished() {
    if (manager_) {
        manager_->markAsFinished(tutorialId_);
        AnalyticsManager::Instance().logTutorialFinish(report());
    }
}

void TutorialProgress::cancelStart() {
    if (manager_) {
        manager_->cancelTutorial(tutorialId_);
    }
}

void TutorialProgress::abandon() {
    // Set directly, so that no step is logged; `canStartAfresh` needs the 0.
    progressId_ = 0;
    cancelStart();
}

TutorialReport TutorialProgress::report() const {
    return {tutorialId_, isBlocking_, progressId_, startTime_};
}
