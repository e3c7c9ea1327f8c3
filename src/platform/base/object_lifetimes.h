#pragma once

#include <cstddef>

/// The end of every object's life: what the main loop and the leak checks ask of `Object`.
class ObjectLifetimes {
public:
    /// Frees every object that nobody holds. The main loop calls this at the end of a frame.
    static void freeUnheld();
    /// How many objects exist, held or awaiting their freeing.
    static std::size_t liveCount();
};
