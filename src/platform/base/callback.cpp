/*
 * Counts the holders of a shared callback body and the body's own hold on its owner: the last hold
 * to go deletes the body, which then releases the owner.
 */
#include "platform/base/callback.h"

#include "platform/base/object.h"

CallbackBody::~CallbackBody() {
    if (owner_) {
        owner_->release();
    }
}

void CallbackBody::holdOwner(const Object* owner) {
    if (owner) {
        ++owner->holders_;
    }
    // The new owner is counted before the old one is let go, so naming the same owner twice cannot
    // drop its last hold in between.
    if (owner_) {
        owner_->release();
    }
    owner_ = owner;
}

CallbackHold::CallbackHold(const CallbackHold& other) : body_(other.body_) {
    if (body_) {
        ++body_->holders;
    }
}

CallbackHold& CallbackHold::operator=(CallbackHold other) noexcept {
    std::swap(body_, other.body_);
    return *this;
}

CallbackHold::~CallbackHold() {
    if (body_ && --body_->holders == 0) {
        delete body_;
    }
}
