#pragma once

#include "platform/base/weak.h"
#include "platform/scene/component.h"
#include "platform/ui/panel.h"

/// Floats one short text at a time over a scene.
class ToastViewer : public Component {
public:
    /// Ignored while another is showing.
    void showToast(const std::string& text);

private:
    Child<Panel> panel_{this};
    Child<SceneObject> toastStartPoint_{this, "toastStartPoint"};
    Weak<SceneObject> toast_;
};
