#pragma once

#include "core/util/process_wide.h"

/// The implementation of an interface that a lower folder owns and a higher one provides, as when
/// the board's rules ask for a screen. The game sets each at start-up, and it lasts as long as the
/// process does.
template <class Interface>
class Provided {
public:
    static void set(Ref<Interface> implementation) {
        processWide<Slot>().implementation = std::move(implementation);
    }

    /// Empty until the game has set it, as in a test that runs the lower folder alone.
    static Ref<Interface> get() { return processWide<Slot>().implementation; }

private:
    struct Slot : Object {
        Ref<Interface> implementation;
    };
};
