#include "core/util/process_wide.h"

#include "platform/base/object_lifetimes.h"

#include <vector>

namespace {

struct FilledSlot {
    ProcessWideSlot* slot;
    Ref<Object> object;
};

/// Never destroyed: at exit the objects could no longer rely on each other.
std::vector<FilledSlot>& filledSlots() {
    static auto* slots = new std::vector<FilledSlot>();
    return *slots;
}

} // namespace

void ProcessWideSlot::fill(const Ref<Object>& object) {
    clear();
    object_ = object.get();
    filledSlots().push_back({this, object});
}

void ProcessWideSlot::clear() {
    object_ = nullptr;
    std::erase_if(filledSlots(), [this](const FilledSlot& filled) { return filled.slot == this; });
}

void ProcessWideSlot::resetAll() {
    // A destructor may reach for a shared object and so fill its slot again.
    while (!filledSlots().empty()) {
        for (const FilledSlot& filled : std::exchange(filledSlots(), {})) {
            filled.slot->object_ = nullptr;
        }
        ObjectLifetimes::freeUnheld();
    }
}
