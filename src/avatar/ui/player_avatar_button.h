#pragma once

#include "economy/experience/ui/level_locked_button.h"

/// Opens the player's avatar; locked until the level that opens it.
class PlayerAvatarButton : public LevelLockedFeatureButton {
public:
    bool isFeatureEnabled() const override;
    bool isFeatureActive() const override;
    std::string featureName() const override;

private:
    int requiredLevel() const override;
};
