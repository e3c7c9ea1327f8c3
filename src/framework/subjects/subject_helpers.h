#pragma once

#include "core/callbacks/signal.h"
#include "framework/subjects/subject.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

/// Subjects made of other subjects.
namespace MergeBehaviorSubjects {

/// Subscribes each handler to both sources, and gives it their combination.
template <class A, class B, class R>
class Combined final : public ValueSubjectBase<R> {
public:
    using Merger = Callback<R(const A&, const B&)>;

    Combined(IBehaviorSubjectReadonly<A> a, IBehaviorSubjectReadonly<B> b, Merger merger)
        : ValueSubjectBase<R>(merger(a.value(), b.value())), a_(a), b_(b), merger_(merger) {}

    void subscribe(const SubjectContextRef& context, SubjectBase::Handler handler,
                   bool skipInitial) override {
        a_.subscribe(context, {this, [=, this](const A& a) { deliver(a, b_.value(), handler); }},
                     skipInitial);
        b_.subscribe(context, {this, [=, this](const B& b) { deliver(a_.value(), b, handler); }},
                     skipInitial);
    }

private:
    void deliver(const A& a, const B& b, const SubjectBase::Handler& handler) {
        const R combined = merger_(a, b);
        this->lastValue = combined;
        handler(&combined);
    }

    IBehaviorSubjectReadonly<A> a_;
    IBehaviorSubjectReadonly<B> b_;
    Merger merger_;
};

/// A value computed from two others. A subscriber hears every emission of either, changed or not,
/// and `value` follows the sources only while there is a subscriber.
template <class A, class B, class Merger>
auto merge(const IBehaviorSubjectReadonly<A>& a, const IBehaviorSubjectReadonly<B>& b,
           Merger merger) {
    using R = std::invoke_result_t<Merger&, const A&, const B&>;
    return IBehaviorSubjectReadonly<R>(makeRef<Combined<A, B, R>>(a, b, std::move(merger)));
}

/// Subscribing to the result subscribes to each of the subjects: `mergeToSubject({a, b})`.
ISubject<> mergeToSubject(std::vector<ISubject<>> subjects);

} // namespace MergeBehaviorSubjects

/// A subject that emits whenever the signal fires, for as long as the signal lives.
ISubject<> convertToSubject(SignalVoid& signal);

/// The first value that meets the condition, or the default if the context ends before.
template <class T>
Task<T> waitForValue(ISubject<T> subject, SubjectContextRef context,
                     std::type_identity_t<Callback<bool(const T&)>> condition,
                     std::type_identity_t<T> defaultValue = {}) {
    co_return co_await whenCalled<T>([&](const Completion<T>& answer) {
        subject.subscribe(context, [=](const T& value) {
            if (!answer.isDone() && condition(value)) {
                answer(value);
            }
        });
        context.registerSubscription([=] { answer(defaultValue); });
    });
}

namespace SubjectGenerators {

/// Counts the seconds since it was first asked for, starting at 1.
const IBehaviorSubjectReadonly<int>& eachSecond();

} // namespace SubjectGenerators
