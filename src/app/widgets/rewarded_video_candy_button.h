#pragma once

#include "app/widgets/candy_button.h"
#include "framework/ads/rewarded_video_button.h"

/// The look of a `<videoButton>`: blue while there is a video to watch, grey otherwise.
class RewardedVideoCandyButton : public RewardedVideoButton {
public:
    CandyButton& candyButton() const { return *candyButton_; }

private:
    void setAvailability(bool isAvailable) override;

    Child<CandyButton> candyButton_{this};
};
