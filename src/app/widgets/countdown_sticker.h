#pragma once

#include "app/widgets/backward_timer.h"
#include "app/widgets/gg_button.h"
#include "framework/subjects/subject_context.h"

#include <functional>

/// A sticker on the map that opens its event when pressed and counts down to the event's end,
/// hiding itself then.
class CountdownSticker : public Component {
protected:
    /// Presses run `onPress`; at `end`, `onTimeUp`.
    void start(BackendTime end, std::function<void()> onPress);
    virtual void onTimeUp() { hide(); }
    void hide() { sceneObject().setActive(false); }
    /// For the event's own signals, which end with the sticker.
    ManualSubjectContext& subscriptions() { return context_; }

private:
    Child<GGButton> button_{this};
    Child<BackwardTimer> timer_{this};
    ManualSubjectContext context_;
};
