#include "avatar/ui/player_avatar_button.h"

#include "avatar/player_avatar_manager.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"

#include <fmt/core.h>

REGISTER_COMPONENT(PlayerAvatarButton);

bool PlayerAvatarButton::isFeatureEnabled() const {
    return PlayerAvatarManager::isFeatureEnabled();
}

bool PlayerAvatarButton::isFeatureActive() const {
    return PlayerAvatarManager::isFeatureActive();
}

std::string PlayerAvatarButton::featureName() const {
    return Translation::_("Avatar");
}

std::string PlayerAvatarButton::featureRequirement() const {
    return fmt::format("{0} {1}", Translation::_("Level"),
                       PlayerAvatarManager::REQUIRED_PLAYER_LEVEL);
}

void PlayerAvatarButton::onFirstFrame() {
    if (!isFeatureEnabled()) {
        sceneObject().setActive(false);
        return;
    }
    LockedFeatureButton::onFirstFrame();
    ExperienceManager::Instance().currentLevel().subscribe(this,
                                                           [this] { refreshButtonLockOverlay(); });
}
