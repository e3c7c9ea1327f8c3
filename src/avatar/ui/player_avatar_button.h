#pragma once

#include "app/widgets/locked_features.h"

/// Opens the player's avatar; locked until the level that opens it.
class PlayerAvatarButton : public LockedFeatureButton {
public:
    bool isFeatureEnabled() const override;
    bool isFeatureActive() const override;
    std::string featureName() const override;
    std::string featureRequirement() const override;

private:
    void onFirstFrame() override;
};
