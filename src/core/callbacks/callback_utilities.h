#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/log.h"

#include <utility>

/// Makes sure that an operation answers exactly once.
namespace CallbackUtilities {

template <class T>
using MethodWithCallback = Callback<void(GenericCallback<T>)>;

/// Passes the first call on and reports any later one.
template <class T>
GenericCallback<T> protectCallback(GenericCallback<T> originalCallback) {
    return [originalCallback, isCalled = false](T value) mutable {
        if (std::exchange(isCalled, true)) {
            Log::error("Callback is called more than once");
            return;
        }
        originalCallback(std::move(value));
    };
}

/// Calls the method; if it throws, the callback hears the default value.
template <class T>
void callMethodWithCallback(const MethodWithCallback<T>& method,
                            GenericCallback<T> originalCallback, T defaultValue) {
    const GenericCallback<T> once = protectCallback<T>(std::move(originalCallback));
    if (!Log::guard([&] { method(once); })) {
        once(std::move(defaultValue));
    }
}

} // namespace CallbackUtilities
