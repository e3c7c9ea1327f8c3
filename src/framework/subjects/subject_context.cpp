/*
 * Collects the actions to run when a lifetime ends, and finds the context that a reference names.
 * A reference is resolved anew at each use; tokens and child contexts are built on registering
 * through it.
 */
#include "framework/subjects/subject_context.h"

#include "core/util/process_wide.h"
#include "framework/subjects/root_subject_context.h"
#include "platform/base/log.h"

#include <stdexcept>

void ManualSubjectContext::registerSubscription(CallbackVoid callback) {
    endActions_.push_back(std::move(callback));
}

void ManualSubjectContext::unsubscribeAll() {
    // The list is taken out first: an action registered by one that runs here waits for the next
    // end, and a nested end finds nothing to repeat.
    for (const CallbackVoid& action : std::exchange(endActions_, {})) {
        Log::guard(action);
    }
}

GlobalSubjectContext& GlobalSubjectContext::Instance() {
    return processWide<GlobalSubjectContext>();
}

void SubjectContextRef::registerSubscription(CallbackVoid callback) const {
    if (ISubjectContext* context = resolve()) {
        context->registerSubscription(std::move(callback));
    } else {
        callback();
    }
}

void SubjectContextRef::unsubscribeAll() const {
    if (ISubjectContext* context = resolve()) {
        context->unsubscribeAll();
    }
}

ISubjectContext* SubjectContextRef::resolve() const {
    if (!isProvided_) {
        throw std::invalid_argument("SubjectBase: no context provided");
    }
    auto* owner = const_cast<Object*>(owner_.object());
    // Tested first, so a component that is itself a context is used directly and not swapped for
    // its object's root.
    if (auto* context = dynamic_cast<ISubjectContext*>(owner)) {
        return context;
    }
    if (auto* component = dynamic_cast<Component*>(owner)) {
        return &getContext(*component);
    }
    auto* sceneObject = dynamic_cast<SceneObject*>(owner);
    return sceneObject ? &getContext(*sceneObject) : nullptr;
}

CancellationToken getCancellationToken(const SubjectContextRef& context) {
    const CancellationSource source;
    context.registerSubscription([source] { source.cancel(); });
    return source.token();
}

Ref<ManualSubjectContext> createChildContext(const SubjectContextRef& context) {
    Ref<ManualSubjectContext> child = makeRef<ManualSubjectContext>();
    // The given context gets only a weak hold, so a child that its owner drops is freed without
    // waiting for that context to end.
    context.registerSubscription(
        weakly(child.get(), [child = child.get()] { child->unsubscribeAll(); }));
    return child;
}
