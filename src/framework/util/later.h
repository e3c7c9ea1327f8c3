#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/main_loop.h"

/// Steps out of the current call: the function runs at the start of the next frame.
namespace Later {

inline Task<void> runAsync(CallbackVoid function) {
    co_await nextFrame();
    function();
}

/// A failure of the function is logged.
inline void run(CallbackVoid function) {
    runAsync(std::move(function));
}

} // namespace Later
