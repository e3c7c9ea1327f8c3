/*
 * Counts the strong holders of each object and puts off its deletion: `release` queues a heap
 * object whose count falls to zero, and `freeUnheld` later deletes those that are still unheld.
 * Weak holders share a `Watch`, made for the first of them, whose pointer is nulled when the
 * object ends and which the last of them deletes.
 */
#include "platform/base/object.h"

#include "platform/base/object_lifetimes.h"
#include "platform/base/weak.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::size_t liveObjects = 0;

/// Never destroyed, because statics release their objects in any order at exit.
std::vector<const Object*>& unheldObjects() {
    static auto* objects = new std::vector<const Object*>();
    return *objects;
}

} // namespace

struct Object::Watch {
    Object* object;
    int holders;
};

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    --liveObjects;
    if (watch_) {
        watch_->object = nullptr;
    }
}

void Object::release() const {
    // The flag keeps an object that is held and dropped again from being queued, and so deleted,
    // twice. Objects not made by `makeRef` are never queued.
    if (--holders_ == 0 && isOnHeap_ && !awaitsFreeing_) {
        awaitsFreeing_ = true;
        unheldObjects().push_back(this);
    }
}

void ObjectLifetimes::freeUnheld() {
    std::vector<const Object*>& objects = unheldObjects();
    // Freeing one object releases others, so the list grows while it is walked.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Object* object = objects[i];
        // Held again since it was queued; with the flag cleared, its next last release queues it
        // anew.
        if (object->holders_ > 0) {
            object->awaitsFreeing_ = false;
            continue;
        }
        // Weak holders must not reach an object whose destructor is under way.
        if (Object::Watch* watch = std::exchange(object->watch_, nullptr)) {
            watch->object = nullptr;
        }
        delete object;
    }
    objects.clear();
}

std::size_t ObjectLifetimes::liveCount() {
    return liveObjects;
}

WeakHold::WeakHold(const Object* object) {
    if (!object) {
        return;
    }
    if (!object->watch_) {
        object->watch_ = new Object::Watch{const_cast<Object*>(object), 0};
    }
    watch_ = object->watch_;
    ++watch_->holders;
}

WeakHold::WeakHold(const WeakHold& other) : watch_(other.watch_) {
    if (watch_) {
        ++watch_->holders;
    }
}

WeakHold::~WeakHold() {
    if (!watch_ || --watch_->holders > 0) {
        return;
    }
    // The object outlives its last weak holder here, and must forget the record so that a later
    // `WeakHold` makes a new one.
    if (watch_->object) {
        watch_->object->watch_ = nullptr;
    }
    delete watch_;
}

const Object* WeakHold::object() const {
    const Object* object = watch_ ? watch_->object : nullptr;
    return object && !object->isGone() ? object : nullptr;
}

void throwEmptyRef(const char* accessor) {
    const std::string_view signature = accessor;
    throw std::logic_error("Empty reference " + std::string(signature.substr(signature.find('['))));
}
