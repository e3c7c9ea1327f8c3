#pragma once

#include "platform/base/task.h"

/// Finds and mends what may be wrong with the game's online services, before a failed purchase is
/// tried again.
namespace OnlineTroubleshoot {

/// Tells whether no issue is left.
Task<bool> tryFixOnlineIssue();

} // namespace OnlineTroubleshoot
