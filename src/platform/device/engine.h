#pragma once

#include "platform/device/input.h"

#include <span>

class Canvas;
class Window;

/// What a frame consists of, whoever decides when one is due: a window or the driver.
namespace Engine {

void runFrame(double deltaSeconds, std::span<const InputEvent> input = {});
/// Passes that long a rest in a frame that takes no input and delivers only the delays that are
/// due, and that nobody draws: so that the frame clock keeps to the wall clock, and what comes next
/// starts in a frame of its own length.
void passRest(double seconds);
/// Fills the canvas with the screen as the last frame left it.
void draw(Canvas& canvas);

/// Shows the canvas in the window, unless that would show what it shows already: then `shown`
/// holds it, and the canvas what was shown before. Gives the share of the window that was drawn
/// anew, 0 when nothing was shown.
float presentIfChanged(Window& window, Canvas& canvas, Canvas& shown);

/// Tells the game that it went to the background or came back. No frames should run in between.
void setPaused(bool paused);
bool isPaused();

/// From now on SIGTERM, SIGINT and SIGHUP end the game as its window's closing does, at the next
/// frame, also when they come while it is still starting.
void endOnSignals();
/// Runs frames in real time until the window is closed or the process is told to end.
void runIn(Window& window);
/// Pauses the game, so that it saves, and then takes everything down.
void shutDown();

} // namespace Engine
