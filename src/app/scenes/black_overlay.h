#pragma once

#include "core/callbacks/signal.h"
#include "platform/scene/component.h"
#include "platform/ui/widget.h"

/// Dims the whole screen behind a pop-up or the spinner.
class BlackOverlay : public Component {
public:
    void show(CallbackVoid callback = {});
    /// It fades away, but stays active.
    void hide(CallbackVoid callback = {});
    Task<void> showAsync();
    Task<void> hideAsync();

    bool isShown() const { return isShown_; }
    /// Whether a tap in the corner of the screen would reach it.
    bool isUppermost() const;
    void setTargetAlpha(float alpha) { targetAlpha_ = alpha; }

    /// Only while it is shown.
    SignalVoid signalOnClick;

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void fadeTo(float alpha, CallbackVoid callback);

    Child<Widget> widget_{this};
    float targetAlpha_ = 0.6f;
    bool shownOnCreate_ = false;
    bool isShown_ = false;
};
