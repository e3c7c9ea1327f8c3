#pragma once

#include "framework/time/backend_time.h"
#include "platform/base/guid.h"
#include "platform/base/object.h"
#include "platform/base/weak.h"

#include <string>

class TutorialManager;
struct TutorialReport;

/// The handle of one tutorial. A lesson asks `canStart`, calls `markAsStarted`, counts its steps in
/// `progressId`, and ends with `markAsFinished` or `cancelStart`.
///
/// A handle speaks only to the manager that made it, so a lesson that outlives a re-authentication
/// cannot take the new session's slot.
class TutorialProgress final : public Object {
public:
    TutorialProgress(TutorialManager& manager, std::string tutorialId, bool isBlocking);

    const std::string& tutorialId() const { return tutorialId_; }
    bool isBlockingTutorial() const { return isBlocking_; }
    BackendTime startTime() const { return startTime_; }

    /// The current step, in memory only; 0 before the start.
    int progressId() const { return progressId_; }
    void setProgressId(int step);

    /// Unfinished and, if it is blocking, not kept out by another.
    bool canStart() const;
    /// It can start, and has not done so in this session.
    bool canStartAfresh() const { return canStart() && progressId_ == 0; }
    /// Whether it holds the slot of the one blocking tutorial.
    bool isActive() const;
    bool isFinished() const;

    void markAsStarted();
    void markAsFinished();
    /// Gives the slot back, and stays unfinished.
    void cancelStart();
    /// The same, and it can start afresh.
    void abandon();

private:
    TutorialReport report() const;

    Weak<TutorialManager> manager_;
    std::string tutorialId_;
    bool isBlocking_;
    int progressId_ = 0;
    BackendTime startTime_ = BackendTime::Unknown;
    mutable bool isFinishedCache_ = false;
    mutable Guid lastRead_;
};
