#pragma once

#include "core/callbacks/signal.h"
#include "framework/ui/tessel_button.h"
#include "platform/ui/button.h"

/// The game's button: a `<button>` with a click signal and a sound.
class GGButton : public TesselButton {
public:
    SignalVoid& signalOnClick() override { return signalOnClick_; }
    bool isEnabled() const override { return button_->isEnabled(); }
    void setEnabled(bool enabled) override { button_->setEnabled(enabled); }
    Button* baseButton() const override { return button_.get(); }
    Widget& widget() const override { return *button_; }

    /// Does what a click does.
    void onClick();
    /// Shows that picture in every state.
    void setBackgroundSprite(const Ref<Sprite>& sprite) { button_->setAllSprites(sprite); }

protected:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void onDestroyed() override;

private:
    Child<Button> button_{this};
    SignalVoid signalOnClick_;
    std::string onClickSound_ = "button_click";
};
