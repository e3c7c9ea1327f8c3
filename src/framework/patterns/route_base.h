#pragma once

#include "framework/subjects/subject_context.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

/// The part of a `RouteBase` that does not depend on its result.
class RouteRun : public Object {
public:
    /// Ends after the route has called back.
    ManualSubjectContext& context() { return context_; }

protected:
    virtual void performFirstAction() = 0;
    /// Runs just before the callback.
    virtual void onEnd() {}

    void begin();
    void end(const CallbackVoid& answer);

private:
    ManualSubjectContext context_;
    bool callbackCalled_ = false;
};

/// One run of a small piece of game flow, which answers its caller exactly once. A started route
/// stays alive until then: `makeRef<SaleRoute>(scene)->start(done)`.
template <class T = void>
class RouteBase : public RouteRun {
public:
    void start(GenericCallback<T> callback = {}) {
        callback_ = std::move(callback);
        begin();
    }

    Task<T> startAsync() {
        return whenCalled<T>([this](const Completion<T>& answer) { start(answer); });
    }

protected:
    /// Ends the route, with the result unless `T` is void. Later calls do nothing.
    template <class... Result>
    void callCallback(Result... result) {
        end([&] { std::exchange(callback_, {})(std::move(result)...); });
    }

private:
    GenericCallback<T> callback_;
};
