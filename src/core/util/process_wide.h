#pragma once

#include "platform/base/object.h"

/// The place of one object that lives as long as the process, or until `resetAll`.
class ProcessWideSlot {
public:
    Object* object() const { return object_; }
    void fill(const Ref<Object>& object);
    void clear();

    /// Empties every slot, so that the next test starts as a new process would.
    static void resetAll();

private:
    Object* object_ = nullptr;
};

/// The one `T` of the process, made on first use. Keep mutable static state in a struct reached
/// this way and tests need no clean-up. Main thread only.
template <class T>
T& processWide() {
    static ProcessWideSlot slot;
    if constexpr (std::is_base_of_v<Object, T>) {
        if (!slot.object()) {
            slot.fill(makeRef<T>());
        }
        return static_cast<T&>(*slot.object());
    } else {
        struct Box : Object {
            T value{};
        };
        return processWide<Box>().value;
    }
}
