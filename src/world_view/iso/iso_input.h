#pragma once

#include "core/callbacks/signal.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widgets.h"
#include "world_view/iso/iso_camera_rig.h"

/// Lets fingers or the mouse pan, fling and zoom a camera over an isometric map, and tells clicks
/// from drags. The episodes' rooms have a fixed view, so no screen has one at present.
class IsoInput : public Component {
public:
    enum class Gesture { None, MouseDown, Drag, Zoom };

    /// The one that was enabled last, or null.
    static IsoInput* currentInput();
    static void setIgnoreInput(bool isIgnored);

    IsoCameraRig& rig() { return rig_; }
    Gesture lastGesture() const { return lastGesture_; }

    // Positions are pixels from the screen's bottom left corner.
    void press(Vec2 position);
    void move(Vec2 position);
    void release(bool isCancelled);
    void turnWheel(float axis);
    /// Two fingers are down, at these places.
    void pinch(Vec2 first, Vec2 second);

    /// A press that ended before it became a drag.
    SignalVoid signalUnhadledClick;

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;
    void onInput(const InputEvent& event);
    void fling();

    Child<Camera> camera_{this};
    IsoCameraRig rig_;
    bool ignoreDrag_ = false;
    bool ignoreZoom_ = false;
    bool ignoreInput_ = false;

    /// Where the finger was, and when.
    struct Touch {
        Vec2 position;
        double time = 0;
    };

    Gesture lastGesture_ = Gesture::None;
    Vec2 finger_;
    Touch pressed_;
    Touch beforeLastStep_;
    float lastZoomFingerDiff_ = 0;
};
