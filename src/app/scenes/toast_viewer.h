#pragma once

#include "platform/scene/component.h"
#include "platform/ui/panel.h"

/// Floats one short text at a time over a scene.
class ToastViewer : public Component {
public:
    /// Ignored while another is showing.
    void showToast(const std::string& text);

private:
    Routine animateToast(std::string text, float delay);

    Child<Panel> panel_{this};
    Child<SceneObject> toastStartPoint_{this, "toastStartPoint"};
    int toastsCount_ = 0;
    double lastToastEndTime_ = 0;
};
