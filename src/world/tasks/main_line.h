#pragma once

#include "app/scenes/task_controller_accessor.h"

/// The main episode line as the features below the world ask for it: the board and the economy
/// read its tasks and how far the story has come. The world's task manager provides it.
class IMainLine : public ITaskControllerAccessor {
public:
    /// Map tasks finished on the line; throws while it is not built.
    virtual int doneMapTasks() const = 0;
};
