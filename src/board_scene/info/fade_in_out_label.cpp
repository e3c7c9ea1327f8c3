/*
 * Changes a label's text by fading it out, swapping the words and fading it back in.
 */
#include "board_scene/info/fade_in_out_label.h"

#include "core/tween/tween_manager.h"

REGISTER_COMPONENT(FadeInOutLabel);

void FadeInOutLabel::setText(const std::string& newText) {
    const std::optional<std::string> oldText = std::exchange(lastText_, newText);
    if (!oldText) {
        label_->setText(newText);
        return;
    }
    if (oldText == newText) {
        return;
    }
    UTweenManager& tween = UTweenManager::of(*this);
    // An empty text makes the fade-out last 0 seconds. The callback asks text() because the
    // newText reference may be dead by then.
    tween.replaceActions(label_, UTweenAction::Field::AlphaWidget,
                         UTweenAction::FadeToWidget(newText.empty() ? 0 : FADE_DURATION, 0)
                             .then(UTweenAction::CallFunc([this] { label_->setText(text()); }))
                             .then(UTweenAction::FadeToWidget(FADE_DURATION, 1)));
}
