/*
 * Names the level that a locked button requires, and refreshes its lock overlay whenever the
 * player's level changes.
 */
#include "economy/experience/ui/level_locked_button.h"

#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"

#include <fmt/core.h>

std::string LevelLockedFeatureButton::featureRequirement() const {
    return fmt::format("{0} {1}", Translation::_("Level"), requiredLevel());
}

void LevelLockedFeatureButton::onFirstFrame() {
    // Comes before the base class's setup, so a feature that is switched off gets neither that nor
    // the subscription.
    if (!isFeatureEnabled()) {
        sceneObject().setActive(false);
        return;
    }
    LockedFeatureButton::onFirstFrame();
    ExperienceManager::Instance().currentLevel().subscribe(this,
                                                           [this] { refreshButtonLockOverlay(); });
}
