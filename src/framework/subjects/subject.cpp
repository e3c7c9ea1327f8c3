/*
 * Keeps a subject's listeners and calls them on each emission. A subscription is a numbered
 * listener plus an end action in its context that removes that number.
 */
#include "framework/subjects/subject.h"

#include "platform/base/log.h"

void SubjectBase::subscribe(const SubjectContextRef& context, Handler handler, bool skipInitial) {
    const int id = ++lastId_;
    // Listed before the context is asked, since a context that is gone runs the removal at once
    // and must find the listener.
    listeners_.edit().push_back({id, handler});
    try {
        context.registerSubscription(weakly(this, [this, id] { unsubscribe(id); }));
    } catch (...) {
        unsubscribe(id);
        throw;
    }
    if (!skipInitial) {
        onSubscribe(handler);
    }
}

void SubjectBase::unsubscribe(int id) {
    std::erase_if(listeners_.edit(), [id](const Listener& listener) { return listener.id == id; });
}

void SubjectBase::invoke(const void* value) {
    // Handlers may change the list meanwhile; the loop keeps to this snapshot.
    const auto listeners = listeners_.snapshot();
    if (!listeners || listeners->empty()) {
        return;
    }
    // Counts nested emissions: with two already under way, a third is logged, yet still delivered.
    if (alreadyInvoking_ >= REPEATED_INVOCATION_LIMIT) {
        Log::error("REPEATED SUBJECT INVOCATION. INVOKE TIMES:{0}", alreadyInvoking_);
    }
    ++alreadyInvoking_;
    for (const Listener& listener : *listeners) {
        Log::guard([&] { listener.handler(value); });
    }
    --alreadyInvoking_;
}

void ISubject<void>::subscribe(const SubjectContextRef& context, SubjectHandler handler,
                               bool skipInitial) const {
    base_->subscribe(context, [handler](const void*) { handler(); }, skipInitial);
}
