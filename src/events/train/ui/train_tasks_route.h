#pragma once

#include "app/scenes/in_game_event_info.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"

#include <optional>

class TrainTasksPopUp;

/// Opens the deliveries, and answers the pop-up's two ways out: the store, which opens over it,
/// and a locked track's lock, which shows the player's level.
class TrainTasksRoute : public Object {
public:
    /// The callback runs when the pop-up closes.
    static void startRoute(CallbackVoid callback = {});

    explicit TrainTasksRoute(CallbackVoid callback) : callback_(std::move(callback)) {}
    void openPopUp();

private:
    void connect(TrainTasksPopUp& popUp);
    void onClose();
    void onShopButtonClick();
    static CurrentEvent getEventInfo();
    void onExperienceLockClick();

    CallbackVoid callback_;
};
