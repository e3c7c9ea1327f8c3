#include "platform/base/main_loop.h"
#include "platform/scene/component.h"
#include "platform/ui/label.h"

#include <fmt/core.h>

namespace {

constexpr float SMOOTHING = 0.1f;

/// Shows the smoothed frame time. It hides itself at first, until a developer activates it again.
class FPSDisplay : public Component {
    void onFirstFrame() override { sceneObject().setActive(false); }

    void onUpdate() override {
        deltaTime_ += (MainLoop::deltaTime() - deltaTime_) * SMOOTHING;
        label_->setText(fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime_ * 1000, 1 / deltaTime_));
    }

    Child<Label> label_{this};
    float deltaTime_ = 0;
};
REGISTER_COMPONENT(FPSDisplay);

} // namespace
