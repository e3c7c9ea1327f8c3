#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/ui/widgets.h"

/// Flies "+12" labels of experience and crystals to "experienceFlyTo" and "crystalsFlyTo".
class ExperienceFlyAnimation : public Component {
public:
    /// Calls back when the last label has arrived.
    void fly(const SceneObject& from, int experience, int crystals, CallbackVoid callback = {});

private:
    /// Answers the seconds until it arrives.
    float startFlying(std::string_view labelTemplate, int amount, float delay,
                      const SceneObject& from, const SceneObject& target);

    Child<SceneObject> experienceFlyTo_{this, "experienceFlyTo"};
    OptionalChild<SceneObject> crystalsFlyTo_{this, "crystalsFlyTo"};
};

/// Plays its `soundOnFly` when its object is made.
class ProductFlySound : public Component {
private:
    void configure(const Attributes& attributes) override {
        attributes.read("soundOnFly", soundOnFly_);
    }
    void onCreated() override;

    std::string soundOnFly_ = "product_fly";
};
