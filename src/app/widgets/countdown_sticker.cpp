/*
 * Wires a sticker's button to its action and its timer's end to `onTimeUp`.
 */
#include "app/widgets/countdown_sticker.h"

void CountdownSticker::start(BackendTime end, std::function<void()> onPress) {
    button_->signalOnClick().AddListener(this, std::move(onPress));
    timer_->startTimer(end);
    timer_->signalOnTimeUp.AddListener(this, [this] { onTimeUp(); });
}
