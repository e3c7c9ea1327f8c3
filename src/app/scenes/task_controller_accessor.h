#pragma once

#include "platform/base/object.h"

class ITaskController;

/// Something, usually a scene, that works with the tasks of one controller.
class ITaskControllerAccessor {
public:
    virtual ~ITaskControllerAccessor() = default;
    virtual Ref<ITaskController> taskController() const = 0;
};
