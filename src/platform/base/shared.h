#pragma once

#include <utility>

/// The count of holders behind a `Shared` value. Safe to change from any thread.
class SharedCount {
public:
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;

    void retain() noexcept;
    /// The last holder's release deletes the value.
    void release() noexcept;
    int holders() const noexcept;

protected:
    SharedCount() = default;
    virtual ~SharedCount() = default;

private:
    int holders_ = 1;
};

/// A value on the heap that every copy of the handle shares; the last copy to go deletes it. The
/// count lives out of line, so the value's type need only be complete where it is made.
///
/// Widely included headers hold their shared parts with this rather than `std::shared_ptr`: in
/// C++20 <memory> brings the whole of the streams with it, a fifth of a second in every source
/// that includes it.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(const Shared& other) noexcept : value_(other.value_), count_(other.count_) { retain(); }
    Shared(Shared&& other) noexcept
        : value_(std::exchange(other.value_, nullptr)),
          count_(std::exchange(other.count_, nullptr)) {}
    /// From a handle of a derived or less const type.
    template <class U>
    Shared(const Shared<U>& other) noexcept : value_(other.value_), count_(other.count_) {
        retain();
    }
    /// Points at `value`, something that `owner`'s value keeps alive, and shares its count.
    template <class U>
    Shared(const Shared<U>& owner, T* value) noexcept : value_(value), count_(owner.count_) {
        retain();
    }
    Shared& operator=(Shared other) noexcept {
        std::swap(value_, other.value_);
        std::swap(count_, other.count_);
        return *this;
    }
    ~Shared() {
        if (count_) {
            count_->release();
        }
    }

    template <class... Args>
    static Shared make(Args&&... args) {
        auto* block = new Block(std::forward<Args>(args)...);
        Shared shared;
        shared.value_ = &block->value;
        shared.count_ = block;
        return shared;
    }

    T* get() const { return value_; }
    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    /// How many handles share the value; 0 for none.
    int holders() const { return count_ ? count_->holders() : 0; }

    bool operator==(const Shared& other) const { return value_ == other.value_; }

private:
    template <class U>
    friend class Shared;

    struct Block final : SharedCount {
        template <class... Args>
        explicit Block(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };

    void retain() {
        if (count_) {
            count_->retain();
        }
    }

    T* value_ = nullptr;
    SharedCount* count_ = nullptr;
};
