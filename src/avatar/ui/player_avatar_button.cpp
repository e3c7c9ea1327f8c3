/*
 * Fills in the level-locked button for the avatar by passing the feature checks and the required
 * level on to static members of `PlayerAvatarManager`, so the button keeps no state of its own.
 */
#include "avatar/ui/player_avatar_button.h"

#include "avatar/player_avatar_manager.h"
#include "core/text/translation.h"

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

int PlayerAvatarButton::requiredLevel() const {
    return PlayerAvatarManager::REQUIRED_PLAYER_LEVEL;
}
