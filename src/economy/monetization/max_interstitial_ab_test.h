#pragma once

#include "framework/patterns/manager.h"

#include <optional>

/// The ad mediation's own A/B test, which decides whether and from when interstitials are shown.
class MaxInterstitialAbTest : public Singleton<MaxInterstitialAbTest> {
public:
    struct Parameters {
        bool showInterstitials = false;
        int minTimeSinceInstallHours = 0;
    };

    MaxInterstitialAbTest();

    /// Asks the mediation once a process, and reports the player's group once an installation.
    Parameters showMaxInterstitials();

private:
    std::optional<Parameters> result_;
};
