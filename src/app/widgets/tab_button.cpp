/*
 * Ties a tab's look to its observable style: both state setting and `init` go through
 * `setButtonStyle`, and taps are heard only once `init` has subscribed to the button.
 */
#include "app/widgets/tab_button.h"

#include "app/widgets/gg_button.h"
#include "platform/scene/state_layout.h"

REGISTER_COMPONENT(TabButton);

TabButton::TabButton() = default;

void TabButton::init(int tabId) {
    // Stored first, so that `onInit` and the click listener already find the right id.
    tabId_ = tabId;
    button_->signalOnClick().AddListener(this, [this] { onButtonClick(); });
    setButtonStyle(TabButtonStyle::Normal);
    onInit();
}

void TabButton::setButtonState(TabButtonState state) {
    setButtonStyle(state == TabButtonState::Active ? TabButtonStyle::Selected
                                                   : TabButtonStyle::Normal);
}

void TabButton::setButtonStyle(TabButtonStyle style) {
    buttonStyle_->setState(style);
    buttonState_.setValue(style);
}
