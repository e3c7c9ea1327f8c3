#pragma once

#include "platform/base/callback.h"

class GameScene;

/// Shows the player's level, progress and next rewards.
namespace ExperiencePopUpRoute {

void startRoute(GameScene& scene, Callback<void()> callback = {});

} // namespace ExperiencePopUpRoute

/// Shows the level-up pop-up, which performs the level-up.
namespace ExperienceUpgradePopUpRoute {

/// For as long as the scene lives, runs `showRoute` whenever a level-up becomes possible.
void registerOnScene(GameScene& gameScene, Callback<void()> onLevelUpgraded = {});
/// Shows one pop-up for each level-up that is due, as soon as nothing blocks the active scene's
/// routes, and calls back when none is left.
void showRoute(Callback<void()> onLevelUpgraded = {});
void startRoute(GameScene& scene, Callback<void()> callback = {});

} // namespace ExperienceUpgradePopUpRoute
