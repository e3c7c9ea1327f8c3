#pragma once

#include "platform/base/object.h"

class WorldTaskController;

/// The main episode line of the running hub, for the rules that measure progress by it: the board
/// tasks, the daily features and the world's looks, which the hub itself builds or reads. The task
/// manager is the one.
class IMainTasks {
public:
    static const IMainTasks& Instance();

    /// Empty until the hub has built its lines.
    virtual const Ref<WorldTaskController>& mainTasks() const = 0;

protected:
    ~IMainTasks() = default;
};
