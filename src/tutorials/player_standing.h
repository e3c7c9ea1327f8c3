#pragma once

#include "platform/base/object.h"

class IBoardTask;
class WorldTaskController;

/// How far the player has come on the main line, which decides what the board teaches next.
namespace PlayerStanding {

WorldTaskController& mainTasks();
int mapTasksDone();
int boardTasksDone();
/// The first of the line's own board tasks that can be handed in, if any.
Ref<IBoardTask> readyBoardTask();
/// Counting the daily ones too.
bool hasTaskToHandIn();

} // namespace PlayerStanding
