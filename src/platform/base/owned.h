#pragma once

#include <utility>

/// The one owner of a value on the heap, most often a class's private part that its header only
/// names. As with any such owner, the value's type must be complete where the holder is destroyed,
/// so a class that holds one defines its destructor in its source.
///
/// Widely included headers hold their private parts with this rather than `std::unique_ptr`: in
/// C++20 <memory> brings the whole of the streams with it, a fifth of a second in every source
/// that includes it.
template <class T>
class Owned {
public:
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned(Owned&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    Owned& operator=(const Owned&) = delete;
    Owned& operator=(Owned&& other) noexcept {
        reset(std::exchange(other.value_, nullptr));
        return *this;
    }
    ~Owned() { delete value_; }

    template <class... Args>
    static Owned make(Args&&... args) {
        return Owned(new T(std::forward<Args>(args)...));
    }

    T* get() const { return value_; }
    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }

    /// Deletes the value, if any, and holds the given one.
    void reset(T* value = nullptr) { delete std::exchange(value_, value); }

private:
    explicit Owned(T* value) : value_(value) {}

    T* value_ = nullptr;
};
