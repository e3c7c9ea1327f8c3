#pragma once

#include "core/callbacks/signal.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

#include <string>

class Panel;

/// Covers the screen behind a pop-up, and reports the taps that miss the pop-up.
class BackOverlay : public Component {
public:
    virtual void show();
    /// It stays active, and only stops reporting.
    virtual void hide();
    bool isShown() const { return isShown_; }
    void onClick();

    SignalVoid signalOnClick;

protected:
    void configure(const Attributes& attributes) override;
    void onCreated() override;

private:
    std::string additionalOverlayName_;
    /// Shown and hidden together with this one.
    Weak<BackOverlay> additionalOverlay_;
    bool shownOnCreate_ = false;
    bool isShown_ = false;
};

/// An overlay that fades in and out. The game's pop-ups have a `BlackOverlay` of their own.
class TesselBlackOverlay : public BackOverlay {
public:
    void show() override;
    void hide() override;

private:
    void configure(const Attributes& attributes) override;
    void fadeTo(float alpha);

    float targetAlpha_ = 0.6f;
};

/// An overlay on a `<panel>`, which blurs what lies behind it.
class BlurOverlay : public BackOverlay {
public:
    BlurOverlay();

    void show() override;
    void hide() override;
    float currentBlurValue() const { return currentBlurValue_; }

private:
    void configure(const Attributes& attributes) override;
    void blurTo(float value, float duration);
    Routine showUpBlur(float start, float end, float duration);
    void setBlur(float value);

    Child<Panel> panel_{this};
    float maxBlurValue_ = 3;
    float showDuration_ = 0.5f;
    float hideDuration_ = 0.3f;
    float currentBlurValue_ = 0;
};
