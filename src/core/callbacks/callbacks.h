#pragma once

#include "platform/base/callback_fwd.h"

using CallbackVoid = Callback<void()>;
using CallbackSuccess = Callback<void(bool success)>;
/// Progress as a whole percent, 0 to 100.
using CallbackPercents = Callback<void(int percents)>;

template <class T>
struct GenericCallbackOf {
    using Type = Callback<void(T)>;
};
template <>
struct GenericCallbackOf<void> {
    using Type = CallbackVoid;
};
/// A callback that takes one `T`, or nothing for void.
template <class T>
using GenericCallback = typename GenericCallbackOf<T>::Type;
