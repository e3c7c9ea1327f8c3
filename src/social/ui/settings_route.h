#pragma once

/// Opens the settings on the active scene, and brings them back after each of their pages.
namespace SettingsRoute {

void startRoute();
/// The player's profile, which leads back here when it closes.
void openEditPopUp();
/// The languages; choosing one opens the map again in it.
void openLanguagePopUp();

} // namespace SettingsRoute
