#pragma once

#include "platform/base/object.h"

#include <string_view>

/// What every coroutine of the game must obey, checked when it is compiled: nothing that it was
/// given may die while it is suspended.
namespace CoroutineRules {

template <class T>
constexpr bool isBorrowed = std::is_reference_v<T> || std::is_pointer_v<T>;
template <>
inline constexpr bool isBorrowed<std::string_view> = true;
/// Spans, told by their shape so that their header is not needed here.
template <class T>
    requires requires { T::extent; }
constexpr bool isBorrowed<T> = true;

/// `this` arrives as a leading reference. An `Object` is retained; a lambda without captures has
/// nothing to lose.
template <class T>
constexpr bool isSafeSelf = false;
template <class T>
constexpr bool isSafeSelf<T&> = std::is_base_of_v<Object, T> || std::is_empty_v<T>;

template <class... Parameters>
struct Check {};
template <class First, class... Rest>
struct Check<First, Rest...> {
    static_assert(!isBorrowed<First> || isSafeSelf<First>,
                  "A coroutine is a member of an Object, a free function or a lambda without "
                  "captures, and takes its parameters by value or Ref");
    static_assert(
        (!isBorrowed<Rest> && ...),
        "A coroutine takes its parameters by value or Ref: no reference, pointer or view");
};

inline StrongHold holdSelf() {
    return {};
}

template <class First, class... Rest>
StrongHold holdSelf(First& first, Rest&...) {
    if constexpr (std::is_base_of_v<Object, First>) {
        return StrongHold(&first);
    } else {
        return {};
    }
}

} // namespace CoroutineRules
