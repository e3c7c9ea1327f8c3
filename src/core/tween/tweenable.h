#pragma once

#include "platform/base/callback.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

class UTweenManager;
class UTweenRun;

/// The node of a tween: the component through which actions read and write a scene object, and
/// which stops them when the object is destroyed. It is added when first needed.
class UTweenable : public Component {
public:
    /// Whether moving the node takes its widget's anchors along (attribute `anchoredTween`).
    void setAnchoredUIWidgetMode(bool isAnchored) { isAnchored_ = isAnchored; }
    void UpdateAnchors();

    Vec2 getPosition() const { return sceneObject().position(); }
    void setPosition(Vec2 position);
    Vec2 getScale() const { return sceneObject().scale(); }
    void setScale(Vec2 scale) { sceneObject().setScale(scale); }
    float getRotation() const { return sceneObject().rotation(); }
    void setRotation(float degrees) { sceneObject().setRotation(degrees); }
    float getAlphaWidget() const { return sceneObject().alpha(); }
    void setAlphaWidget(float alpha) { sceneObject().setAlpha(alpha); }

    // On an object that is not the kind of widget they need, these read 0 and write nothing.
    float getAlphaSprite() const;
    void setAlphaSprite(float alpha);
    /// A grey level, read from the red channel.
    float getColorSprite() const;
    void setColorSprite(float greyLevel);
    float getProgressValue() const;
    void setProgressValue(float value);

    bool hasActions() const { return !actions_.empty(); }

private:
    friend class UTweenManager;
    friend class UTweenRun;

    void configure(const Attributes& attributes) override;
    void onDestroyed() override;

    /// Stops, newest first, the runs that pass the test and are under way now.
    void stopActions(const Callback<bool(const UTweenRun&)>& test);

    std::vector<Ref<UTweenRun>> actions_;
    Weak<UTweenManager> manager_;
    bool isAnchored_ = false;
};

UTweenable& getTweenNode(SceneObject& object);
UTweenable& getTweenNode(const Component& component);

/// Names the node of a tween as a parameter: a scene object or any component on it, by reference,
/// pointer, `Ref`, `Weak` or `Child`. One that is null or destroyed is missing.
class TweenTarget {
public:
    TweenTarget(std::nullptr_t) {}
    TweenTarget(SceneObject* object) : object_(object) {}
    TweenTarget(SceneObject& object) : object_(&object) {}
    TweenTarget(const Component& component) : object_(&component.sceneObject()) {}
    TweenTarget(const Component* component)
        : object_(component ? &component->sceneObject() : nullptr) {}
    template <class Holder>
        requires requires(const Holder& holder) { holder.get(); }
    TweenTarget(const Holder& holder) : TweenTarget(holder.get()) {}

    /// Null when missing.
    UTweenable* node() const { return object_ ? &getTweenNode(*object_) : nullptr; }

private:
    Weak<SceneObject> object_;
};
