/*
 * Declares a tab that answers a tap on its button by sending its own id, and publishes which of
 * two styles it wears. Subclasses can change the tap in `onButtonClick` or add set-up in `onInit`.
 */
#pragma once

#include "framework/ui/tab_switcher.h"

class GGButton;
class StateLayout;

NAMED_ENUM(TabButtonStyle, Normal, Selected);

/// The game's tab button: a `GGButton` with the variants "Normal" and "Selected".
class TabButton : public TabButtonBase {
public:
    TabButton();

    void init(int tabId) override;
    void setButtonState(TabButtonState state) override;
    Signal<int>& signalOnClick() override { return signalOnClick_; }

    int tabId() const { return tabId_; }
    GGButton& button() const { return *button_; }
    const IBehaviorSubjectReadonly<TabButtonStyle>& buttonState() const { return buttonState_; }

protected:
    // An override that does not call this one keeps the tap from the listeners of `signalOnClick`.
    virtual void onButtonClick() { signalOnClick_.Invoke(tabId_); }
    // Runs last in `init`, when the id, the listener and the Normal style are set.
    virtual void onInit() {}

private:
    void setButtonStyle(TabButtonStyle style);

    Child<GGButton> button_{this};
    Child<StateLayout> buttonStyle_{this};
    Signal<int> signalOnClick_;
    BehaviorSubject<TabButtonStyle> buttonState_{TabButtonStyle::Normal};
    int tabId_ = 0;
};
