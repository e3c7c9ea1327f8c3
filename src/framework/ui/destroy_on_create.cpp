#include "platform/scene/component.h"

namespace {

/// Removes the descendants named in `objectToDestroy`, which are there only for previews.
class DestroyOnCreate : public Component {
    void configure(const Attributes& attributes) override {
        attributes.read("objectToDestroy", objectToDestroy_);
    }

    void onCreated() override {
        for (const std::string& name : objectToDestroy_) {
            sceneObject().get(name).destroy();
        }
    }

    std::vector<std::string> objectToDestroy_;
};
REGISTER_COMPONENT(DestroyOnCreate);

} // namespace
