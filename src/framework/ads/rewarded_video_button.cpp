/*
 * Dims a button while no video is on offer but leaves it clickable, so that a tap can explain
 * itself. On the first frame the owner's switch and the manager's availability are merged into one
 * value that drives the look, while a click asks the manager afresh.
 */
#include "framework/ads/rewarded_video_button.h"

#include "framework/ads/rewarded_video_manager.h"
#include "framework/ads/rewarded_video_viewer.h"
#include "framework/subjects/subject_helpers.h"
#include "platform/ui/widget.h"

REGISTER_COMPONENT(RewardedVideoButton);

namespace {

constexpr float UNAVAILABLE_ALPHA = 0.7F;

} // namespace

void RewardedVideoButton::setAvailability(bool isAvailable) {
    setButtonAlpha(isAvailable ? 1 : UNAVAILABLE_ALPHA);
}

void RewardedVideoButton::setButtonAlpha(float alpha) {
    button_->widget().setAlpha(alpha);
}

void RewardedVideoButton::onFirstFrame() {
    const auto canBeClicked = MergeBehaviorSubjects::merge(
        isEnabled, RewardedVideoManager::Instance().videoAvailability(),
        [](bool isOn, bool hasVideo) { return isOn && hasVideo; });
    canBeClicked.subscribe(this,
                           {this, [this](bool isAvailable) { setAvailability(isAvailable); }});
    button_->signalOnClick().AddListener(this, [this] { onClick(); });
    button_->setEnabled(true);
}

void RewardedVideoButton::onClick() {
    // Readiness comes before the owner's switch: without a video even a switched-off button shows
    // the toast, and with one it stays silent.
    if (!RewardedVideoManager::Instance().isReadyToShow()) {
        RewardedVideoViewer::Instance().showNoVideoFillRateToast();
    } else if (isEnabled.value()) {
        signalOnClick.Invoke();
    }
}
