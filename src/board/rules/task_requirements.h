#pragma once

#include <string>

#include "task_catalog/task_controller.h"

/// What the board asks a controller's active tasks about one item.
namespace TaskControllerExtensions {

bool isRequiredForTask(const ITaskController& controller, const std::string& mergeItemId);
ItemRequirementState getItemRequirementState(const ITaskController& controller,
                                             const std::string& itemId);

} // namespace TaskControllerExtensions
