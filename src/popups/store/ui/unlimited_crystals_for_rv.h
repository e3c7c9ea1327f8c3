#pragma once

#include "app/scenes/in_game_event_info.h"
#include "framework/ads/rewarded_video_button.h"
#include "platform/ui/widgets.h"

/// Gives a few crystals for each video, as often as there is one.
class UnlimitedCrystalsForRV : public Component {
public:
    static int crystalsPerWatch();

    void init(const CurrentEvent& eventInfo);

private:
    Task<void> handleVideoWatch(CurrentEvent eventInfo);

    Child<Label> countLabel_{this, "quantity"};
    Child<RewardedVideoButton> videoButton_{this};
};
