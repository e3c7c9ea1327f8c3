/*
 * Shows a placeholder ad for five seconds and tells the caller whether it ran to its end.
 * PlaceholderAd::play creates the view and returns the task of its `ended_`; onUpdate completes it
 * with true when the time is up, and the close button or the back key completes it with false
 * before that.
 */
#include "platform/stand_ins/ui/placeholder_ad.h"

#include "platform/base/arithmetic.h"
#include "platform/base/main_loop.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widgets.h"

namespace {

constexpr float AD_SECONDS = 5;
constexpr float RAYS_DEGREES_PER_SECOND = -18;

class PlaceholderAdView : public Component {
public:
    Task<bool> play(bool isRewarded, Callback<void()> onClick) {
        states_->setState(isRewarded ? "Rewarded" : "Interstitial");
        onClick_ = std::move(onClick);
        return ended_.task();
    }

private:
    void onCreated() override {
        close_->clicked.add(this, [this] { end(false); });
        UiRoot::captureBackKey(this, [this] { end(false); });
        // The callback is taken out before it is called, so one ad reports its click at most once.
        picture_->clicked.add(this, [this] { std::exchange(onClick_, {})(); });
    }

    void onUpdate() override {
        elapsed_ += MainLoop::deltaTime();
        progress_->setValue(elapsed_ / AD_SECONDS);
        // Rounded up, so the count does not reach 0 early: after 4.2 seconds 0.8 are left and the
        // label shows 1.
        secondsLeft_->setText(std::to_string(Math::ceilToInt(AD_SECONDS - elapsed_)));
        rays_->setRotation(elapsed_ * RAYS_DEGREES_PER_SECOND);
        if (elapsed_ >= AD_SECONDS) {
            end(true);
        }
    }

    void end(bool isWatched) {
        sceneObject().destroy();
        ended_.complete(isWatched);
    }

    Child<StateLayout> states_{this};
    Child<Button> close_{this, "closeAd"};
    Child<Button> picture_{this, "picture"};
    Child<Widget> rays_{this, "rays"};
    Child<ProgressBar> progress_{this, "progress"};
    Child<Label> secondsLeft_{this, "secondsLeft"};
    Callback<void()> onClick_;
    Completion<bool> ended_;
    float elapsed_ = 0;
};

REGISTER_COMPONENT(PlaceholderAdView);

} // namespace

Task<bool> PlaceholderAd::play(bool isRewarded, Callback<void()> onClick) {
    return LayoutTemplate("stand_ins/placeholder_ad")
        .createRoot<PlaceholderAdView>()
        ->play(isRewarded, std::move(onClick));
}
