#pragma once

#include "platform/base/geometry.h"

class SerTask;
class IShownRoom;

/// What can be told from a task's script before it plays.
namespace TaskScript {
/// Whether it opens with a dialog, for which the hero steps aside.
bool shouldStartWithHiddenHero(const SerTask& task);
/// The screen position of what it shows first, if it names anything.
std::optional<Vec2> getCameraInTaskPosition(const IShownRoom& renderer, const SerTask& task);
} // namespace TaskScript
