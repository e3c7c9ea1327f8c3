#pragma once

#include <vector>

class IExtraTaskControllerFactory;
template <class T>
class ISubject;

/// What the main line asks of the timed features that set tasks beside its board: their task
/// controllers, which follow the line's own, and when the weekend tournament's tasks stand in for
/// the daily tasks. The tournament and the train deliveries answer it, wired by the roof.
class ITimedBoardTasks {
public:
    virtual ~ITimedBoardTasks() = default;

    /// In the order in which the line asks them for tasks.
    virtual std::vector<const IExtraTaskControllerFactory*> factories() const = 0;
    /// While the tournament's tasks run, no daily tasks are offered.
    virtual bool areTournamentTasksActive() const = 0;
    virtual ISubject<void> tournamentStarted() const = 0;
    virtual ISubject<void> tournamentFinished() const = 0;
};
