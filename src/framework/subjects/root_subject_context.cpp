/*
 * Passes subscriptions up a tree of contexts to the root at its top, which holds them until it is
 * destroyed. A child finds the root by following its parents, remembers it, and forwards its calls
 * there, so unsubscribeAll on a child clears the root's subscriptions.
 */
#include "framework/subjects/root_subject_context.h"

#include "platform/base/lists.h"
#include "platform/base/log.h"

#include <stdexcept>

REGISTER_COMPONENT(ChildSubjectContext);
REGISTER_COMPONENT(RootSubjectContext);

void ChildSubjectContext::setParent(ChildSubjectContext* parent) {
    parent_ = parent;
    // The remembered root was found through the old parent.
    topContext_ = nullptr;
}

void ChildSubjectContext::registerSubscription(CallbackVoid callback) {
    getTopMostContext().registerSubscription(std::move(callback));
}

void ChildSubjectContext::unsubscribeAll() {
    getTopMostContext().unsubscribeAll();
}

ChildSubjectContext& ChildSubjectContext::getTopMostContext() {
    if (topContext_) {
        return *topContext_;
    }
    std::vector<ChildSubjectContext*> visited;
    ChildSubjectContext* top = this;
    while (ChildSubjectContext* parent = top->findParent()) {
        visited.push_back(top);
        // Without this a loop would never end. For A, B, A it stops at B, whose parent A was
        // visited.
        if (Lists::contains(visited, parent)) {
            Log::error("ChildSubjectContext circular found");
            throw std::logic_error("ChildSubjectContext circular dependency");
        }
        top = parent;
    }
    // A failed search isn't remembered, so a later call can succeed once a parent is set.
    if (!top->isRoot()) {
        throw std::logic_error("ChildSubjectContext parent context missing " +
                               top->sceneObject().name());
    }
    topContext_ = top;
    return *top;
}

ChildSubjectContext* ChildSubjectContext::findParent() const {
    SceneObject* above = sceneObject().parent();
    // A parent that was set wins; only a non-root context from a layout searches the scene,
    // starting above its own object.
    if (parent_ || !isFromLayout_ || isRoot() || !above) {
        return parent_.get();
    }
    return above->findInParents<ChildSubjectContext>();
}

void RootSubjectContext::registerSubscription(CallbackVoid callback) {
    if (hasEndedForGood_ || sceneObject().isGone()) {
        // Stored now, the callback would miss the clean-up in onDestroyed.
        callback();
    } else {
        context_.registerSubscription(std::move(callback));
    }
}

void RootSubjectContext::onDestroyed() {
    // The flag comes first, so a subscription registered during the clean-up is called at once and
    // not stored.
    hasEndedForGood_ = true;
    unsubscribeAll();
}

RootSubjectContext& getContext(SceneObject& object) {
    return object.getOrAddComponent<RootSubjectContext>();
}

RootSubjectContext& getContext(const Component& component) {
    return getContext(component.sceneObject());
}
