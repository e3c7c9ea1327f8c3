#pragma once

#include "core/callbacks/snapshot_list.h"
#include "framework/subjects/subject_context.h"
#include "platform/base/callback.h"

// Subjects publish events and values. Every subscription names a context and lasts until that ends:
//
//     coins.subscribe(this, [this](int count) { show(count); });     // in a component
//     coins.subscribe(context_, [this] { refresh(); }, SKIP_INITIAL); // through an own context
//     coins.subscribe(sharedContext, {this, [this] { refresh(); }});
//
// The last form keeps `this` alive, which is needed when the context may outlive it.
//
// An owner holds the concrete subject as a member and hands out a narrower face (`ISubject<T>`,
// `IBehaviorSubjectReadonly<T>`). A copy of a face refers to the same subject and stays safe to use
// after the owner is gone.

inline constexpr bool SKIP_INITIAL = true;

using SubjectHandler = CallbackVoid;

/// The handlers of one subject, shared by all its faces. Values travel through it untyped.
class SubjectBase : public Object {
public:
    using Handler = Callback<void(const void* value)>;

    virtual void subscribe(const SubjectContextRef& context, Handler handler, bool skipInitial);
    /// Calls the handlers that are subscribed now, in order; one that throws is logged.
    void invoke(const void* value);

protected:
    /// What a new subscriber receives at once.
    virtual void onSubscribe(const Handler&) {}

private:
    static constexpr int REPEATED_INVOCATION_LIMIT = 2;

    struct Listener {
        int id;
        Handler handler;
    };

    void unsubscribe(int id);

    SnapshotList<Listener> listeners_;
    int lastId_ = 0;
    int alreadyInvoking_ = 0;
};

template <class T = void>
class ISubject;

/// Any subject, for subscribers that do not need its value.
template <>
class ISubject<void> {
public:
    explicit ISubject(Ref<SubjectBase> base) : base_(std::move(base)) {}

    void subscribe(const SubjectContextRef& context, SubjectHandler handler,
                   bool skipInitial = false) const;

protected:
    Ref<SubjectBase> base_;
};

/// The subscribing face of a subject that carries a value.
template <class T>
class ISubject : public ISubject<void> {
public:
    using ISubject<void>::ISubject;
    using ISubject<void>::subscribe;

    void subscribe(const SubjectContextRef& context, Callback<void(const T&)> handler,
                   bool skipInitial = false) const {
        base_->subscribe(
            context, [handler](const void* value) { handler(*static_cast<const T*>(value)); },
            skipInitial);
    }
};

/// A stream of events: it keeps nothing, so a new subscriber hears only later ones.
/// `Subject<>` carries no value.
template <class T = void>
class Subject : public ISubject<T> {
public:
    Subject() : ISubject<T>(makeRef<SubjectBase>()) {}
    Subject(Subject&&) = default;

    template <class Value = T>
        requires std::is_convertible_v<Value, T>
    void emit(Value&& value) const {
        // A copy, since a handler may change what the caller passed.
        const T emitted = std::forward<Value>(value);
        this->base_->invoke(&emitted);
    }
    void emit() const
        requires std::is_void_v<T>
    {
        this->base_->invoke(nullptr);
    }
};

/// The shared part of a subject that holds a value.
template <class T>
class ValueSubjectBase : public SubjectBase {
public:
    using ShouldUpdate = bool (*)(const T& lastValue, const T& newValue);
    using CanDeliver = bool (*)(const T& lastValue);

    explicit ValueSubjectBase(T initialValue, ShouldUpdate shouldUpdate = nullptr,
                              CanDeliver canDeliverCurrentValue = nullptr)
        : lastValue(std::move(initialValue)), shouldUpdate(shouldUpdate),
          canDeliverCurrentValue(canDeliverCurrentValue) {}

    T lastValue;
    // A test that is null always passes.
    const ShouldUpdate shouldUpdate;
    const CanDeliver canDeliverCurrentValue;

private:
    void onSubscribe(const Handler& handler) override {
        if (!canDeliverCurrentValue || canDeliverCurrentValue(lastValue)) {
            const T current = lastValue;
            handler(&current);
        }
    }
};

/// The reading face of a subject that holds a value and hands it to each new subscriber.
template <class T>
class IBehaviorSubjectReadonly : public ISubject<T> {
public:
    explicit IBehaviorSubjectReadonly(const Ref<ValueSubjectBase<T>>& base) : ISubject<T>(base) {}

    /// The reference follows later changes.
    const T& value() const { return state().lastValue; }

protected:
    ValueSubjectBase<T>& state() const { return static_cast<ValueSubjectBase<T>&>(*this->base_); }
};

/// The reading and writing face of a subject that holds a value.
template <class T>
class IBehaviorSubject : public IBehaviorSubjectReadonly<T> {
public:
    using IBehaviorSubjectReadonly<T>::IBehaviorSubjectReadonly;

    /// Stores and emits the value if this kind of subject counts it as a change; tells which.
    bool setValue(T newValue) {
        ValueSubjectBase<T>& state = this->state();
        if (state.shouldUpdate && !state.shouldUpdate(state.lastValue, newValue)) {
            return false;
        }
        state.lastValue = newValue;
        state.invoke(&newValue);
        return true;
    }

    const IBehaviorSubjectReadonly<T>& getReadonly() const { return *this; }
};

/// Holds a value and emits on every set.
template <class T>
class BehaviorSubjectRepeat : public IBehaviorSubject<T> {
public:
    BehaviorSubjectRepeat() : BehaviorSubjectRepeat(T()) {}
    explicit BehaviorSubjectRepeat(T initialValue)
        : BehaviorSubjectRepeat(std::move(initialValue), nullptr) {}
    BehaviorSubjectRepeat(BehaviorSubjectRepeat&&) = default;

protected:
    using State = ValueSubjectBase<T>;

    BehaviorSubjectRepeat(T initialValue, State::ShouldUpdate shouldUpdate,
                          State::CanDeliver canDeliver = nullptr)
        : IBehaviorSubject<T>(makeRef<State>(std::move(initialValue), shouldUpdate, canDeliver)) {}
};

/// Holds a value and emits when it changes.
template <class T>
class BehaviorSubject : public BehaviorSubjectRepeat<T> {
public:
    BehaviorSubject() : BehaviorSubject(T()) {}
    explicit BehaviorSubject(T initialValue)
        : BehaviorSubjectRepeat<T>(std::move(initialValue), differ) {}

private:
    static bool differ(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a != b && (a == a || b == b); // Two NaNs are no change.
        } else {
            return !(a == b);
        }
    }
};

template <class T>
using BehaviorSubjectEnum = BehaviorSubject<T>;

/// Whether the lists are equally long and `b` has no element that `a` lacks.
template <class T>
bool isSameLists(const std::vector<T>& a, const std::vector<T>& b) {
    const auto isInA = [&a](const T& element) {
        for (const T& candidate : a) {
            if (candidate == element) {
                return true;
            }
        }
        return false;
    };
    bool isSame = a.size() == b.size();
    for (const T& element : b) {
        isSame = isSame && isInA(element);
    }
    return isSame;
}

/// Holds a list and emits unless the new one `isSameLists`.
template <class T>
class BehaviorSubjectList : public BehaviorSubjectRepeat<std::vector<T>> {
public:
    using List = std::vector<T>;

    BehaviorSubjectList() : BehaviorSubjectList(List()) {}
    explicit BehaviorSubjectList(List initialValue)
        : BehaviorSubjectRepeat<List>(std::move(initialValue), [](const List& a, const List& b) {
              return !isSameLists(a, b);
          }) {}
};

/// Holds a `Ref` or pointer, and neither emits nor hands over an empty one.
template <class T>
class BehaviorSubjectNotNull : public BehaviorSubjectRepeat<T> {
public:
    BehaviorSubjectNotNull() : BehaviorSubjectNotNull(T()) {}
    explicit BehaviorSubjectNotNull(T initialValue)
        : BehaviorSubjectRepeat<T>(
              std::move(initialValue), [](const T& a, const T& b) { return b && !(a == b); },
              [](const T& held) { return static_cast<bool>(held); }) {}
};
