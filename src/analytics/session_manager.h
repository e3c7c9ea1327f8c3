#pragma once

/// Counts the launches of the game on this device.
namespace SessionManager {

/// Counts this launch. Once a process.
void init();
/// 1 at the first launch.
int getLaunchOnTheDevice();

} // namespace SessionManager
