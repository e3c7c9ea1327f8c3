#pragma once

#include "platform/base/object.h"

class ITaskController;
class ITaskControllerAccessor;

/// The main episode line as the features below the world ask for it: the board and the economy
/// read its tasks and how far the story has come. The world's task manager answers.
class IMainLine {
public:
    virtual ~IMainLine() = default;

    /// Empty until the hub has built its lines.
    virtual Ref<ITaskController> taskController() const = 0;
    /// A way to the line that answers also after a re-authentication, for rules that keep one.
    virtual Ref<ITaskControllerAccessor> accessor() const = 0;
    /// Map tasks finished on the line; throws while it is not built.
    virtual int doneMapTasks() const = 0;
};
