#pragma once

#include "app/widgets/locked_features.h"

/// The button of a feature that opens at a level of the player's: its lock goes as soon as that
/// level is reached, and it is hidden while the feature is switched off.
class LevelLockedFeatureButton : public LockedFeatureButton {
public:
    /// "Level 8".
    std::string featureRequirement() const override;

protected:
    virtual int requiredLevel() const = 0;
    void onFirstFrame() override;
};
