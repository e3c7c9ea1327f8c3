#pragma once

#include <utility>

namespace json_kept {

/// A value that each thread keeps from one text to the next, so that the reader's stacks and the
/// writer's room need not grow again for every text: taken whole for a text and given back after
/// it. Once the thread's own objects have gone, as the main thread's have while the program's
/// statics go at exit, each text starts from an empty one.
template <class T>
class PerThread {
public:
    /// The kept value, which stays empty until it is given back.
    static T take() { return isGone ? T() : std::exchange(kept().value, T()); }
    static void giveBack(T value) {
        if (!isGone) {
            kept().value = std::move(value);
        }
    }

private:
    struct Kept {
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() { isGone = true; }

        T value;
    };

    static Kept& kept() {
        thread_local Kept kept;
        return kept;
    }

    /// Plain, so that it can be read until the thread ends.
    static inline thread_local bool isGone = false;
};

} // namespace json_kept
