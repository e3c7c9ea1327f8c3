#pragma once

#include "core/callbacks/callbacks.h"

class EachSecond;

/// Hands callbacks to the main thread, which runs one of each batch per frame.
namespace UIThread {

/// From another thread the callback must hold no `Ref`, and the caller must keep no copy of it.
void switchToUiThread(CallbackVoid callback);
bool isUiThread();

/// Lets the timer object drain the queue; it calls this itself.
void init(EachSecond& executor);

} // namespace UIThread
