#include "platform/base/callback.h"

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
