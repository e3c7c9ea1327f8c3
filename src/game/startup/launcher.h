#pragma once

/// The entry of the game, for a program that has opened the data folder and runs the main loop.
namespace Launcher {

/// Prepares the process and starts the initial loading. Later calls do nothing.
void initGame();

} // namespace Launcher

namespace PassiveLauncher {

/// Keeps the interface within a column twice as high as it is wide.
void configureAspectRatio();

} // namespace PassiveLauncher
