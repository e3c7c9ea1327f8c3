/*
 * Opens a message pop-up and plays in it the one animation named after the requested layout. Each
 * animation hides itself and shrinks its nodes when created, and startAnimation later shows it and
 * grows them in turn.
 */
#include "popups/ui/how_to_play_pop_up.h"

#include "core/tween/tween_manager.h"
#include "platform/base/log.h"
#include "popups/ui/message_pop_up.h"

REGISTER_COMPONENT(HowToPlayAnimation);
REGISTER_COMPONENT(HowToPlayPopUp);

namespace {

/// The nodes in their order, with the seconds that each takes to appear.
constexpr std::pair<const char*, float> SEQUENCE[] = {
    {"item1", 0.1f},  {"arrow1", 0.8f}, {"item2", 0.6f},
    {"arrow2", 0.8f}, {"item3", 0.6f},  {"arrow3", 0.8f},
};

} // namespace

void HowToPlayAnimation::onCreated() {
    for (const auto& [name, seconds] : SEQUENCE) {
        sceneObject().get(name).setScale(0);
    }
    // Keeps the animations of the other layouts out of sight, since only the chosen one is
    // started.
    sceneObject().setActive(false);
}

Task<void> HowToPlayAnimation::startAnimation() {
    sceneObject().setActive(true);
    for (const auto& [name, seconds] : SEQUENCE) {
        const UTweenAction appear = UTweenAction::ScaleTo(seconds, 1).eased(Easing::EaseOutBack);
        // Each node waits for the one before, 3.7 seconds in all; false from the tween ends the
        // sequence there.
        if (!co_await UTweenManager::of(*this).runActionAsync(sceneObject().get(name), appear)) {
            co_return;
        }
    }
}

void HowToPlayPopUp::create(GameScene& parent, CallbackVoid onClose, HowToPlayLayout layout,
                            MessageOpened callback) {
    MessagePopUp::createPopUp(parent, "HowToPlayPopUp",
                              {.onClose = onClose, .onButtonClick = onClose},
                              [layout, callback](MessagePopUp& popUp) {
                                  popUp.sceneObject().component<HowToPlayPopUp>()->play(layout);
                                  callback(popUp);
                              });
}

void HowToPlayPopUp::play(HowToPlayLayout layout) {
    // Without such a child the pop-up stays open and only the error is logged.
    if (auto* animation = sceneObject().find<HowToPlayAnimation>(enumName(layout))) {
        animation->startAnimation();
    } else {
        Log::error("Key is missing {}", enumName(layout));
    }
}
