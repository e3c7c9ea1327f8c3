#pragma once

#include "server/actions/operations.h"

namespace server {

/// The operation for an action id, or null.
const Operation* findOperation(std::string_view actionId);

// Each feature's rows, in a file of their own beside this one.
ActionRows analyticsRows();
ActionRows boardRows();
ActionRows economyRows();
ActionRows socialRows();
ActionRows tutorialRows();
ActionRows worldRows();

} // namespace server
