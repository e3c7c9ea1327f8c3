/*
 * Dresses the button by whether a video is available: its background, the label's outline and,
 * where the layout has one, the icon.
 */
#include "app/widgets/rewarded_video_candy_button.h"

REGISTER_COMPONENT(RewardedVideoCandyButton);

namespace {

constexpr Color AVAILABLE_OUTLINE = Color::fromRgb(0x004B8E);
constexpr Color UNAVAILABLE_OUTLINE = Color::fromRgb(0x505050);

} // namespace

void RewardedVideoCandyButton::setAvailability(bool isAvailable) {
    using enum CandyButton::Background;
    candyButton_->setBackground(isAvailable ? SocialColor : DisabledColor);
    // Has to follow `setBackground`, which changes the outline as well and would replace this one.
    candyButton_->label().setOutlineColor(isAvailable ? AVAILABLE_OUTLINE : UNAVAILABLE_OUTLINE);
    if (SpriteWidget* watchIcon = candyButton_->leftIconPlace()) {
        watchIcon->setImage(isAvailable ? "icons/video" : "icons/video_disabled");
    }
}
