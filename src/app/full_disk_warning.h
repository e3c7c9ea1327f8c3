#pragma once

#include "platform/base/task.h"

/// Tells the player whenever progress cannot be saved, and reminds them while that lasts. It runs
/// for as long as the game does.
Task<void> warnWhileDiskIsFull();
