/*
 * Keeps the name of the wanted look apart from the name of the look last applied, and switches or
 * reconfigures nodes when the two must meet. A name set before the first frame only waits in
 * activeState_; onFirstFrame flushes it unless an explicit flush already did. After that, each
 * change of name flushes at once.
 */
#include "platform/scene/state_layout.h"

#include "platform/base/log.h"

void StateLayout::setState(std::string_view state) {
    // Setting the same name again does nothing, so flush is the way to reapply it.
    if (state == activeState_) {
        return;
    }
    activeState_ = state;
    if (isStartCalled_) {
        flush();
    }
}

void StateLayout::flush() {
    if (activeState_.empty() || isGone()) {
        return;
    }
    const Variant* variant = findVariant(activeState_);
    if (!variant) {
        // appliedState_ stays as it was, so a name that fails before the first frame is tried
        // again in it.
        const LayoutPlace place = sceneObject().place();
        Log::error("Missing layout state {} (layouts/{}.xml:{})", activeState_, place.file,
                   place.line);
        return;
    }
    apply(*variant);
    appliedState_ = activeState_;
}

std::vector<std::string> StateLayout::variantNames() const {
    std::vector<std::string> names;
    for (const Variant& variant : variants_) {
        names.push_back(variant.id);
    }
    return names;
}

bool StateLayout::hasVariant(std::string_view state) const {
    return findVariant(state) != nullptr;
}

void StateLayout::configure(const Attributes& attributes) {
    const Attribute& names = *attributes.find("variants");
    for (const Attribute& name : names.words()) {
        variants_.emplace_back().id = name.value;
    }
    if (variants_.empty()) {
        names.fail("names no variant");
    }
    attributes.read("debugOnlyVisibility", debugOnlyVisibility_);
}

void StateLayout::onFirstFrame() {
    isStartCalled_ = true;
    if (activeState_ != appliedState_) {
        flush();
    }
}

void StateLayout::onDestroyed() {
    variants_.clear();
}

const StateLayout::Variant* StateLayout::findVariant(std::string_view state) const {
    for (const Variant& variant : variants_) {
        if (variant.id == state) {
            return &variant;
        }
    }
    return nullptr;
}

// Hides before it shows, so a node in both lists ends up active.
void StateLayout::apply(const Variant& variant) const {
    for (const Ref<SceneObject>& node : variant.hideNodes) {
        node->setActive(false);
    }
    for (const Ref<SceneObject>& node : variant.visibleNodes) {
        node->setActive(true);
    }
    if (debugOnlyVisibility_) {
        return;
    }
    for (const Change& change : variant.changes) {
        change.node->configure(change.attributes);
        change.attributes.rejectUnread();
    }
}
