#pragma once

/// Opens the settings on the active scene, and brings them back after each of their pages.
namespace SettingsRoute {

void startRoute();

} // namespace SettingsRoute
