/*
 * Gives actions one way to read and write a scene object, and keeps the runs now under way on it.
 * A run adds and removes itself in actions_, so stopping one also shortens that list.
 */
#include "core/tween/tweenable.h"

#include "core/tween/tween_run.h"
#include "platform/ui/progress_bar.h"

REGISTER_COMPONENT(UTweenable);

void UTweenable::UpdateAnchors() {
    if (Widget* widget = sceneObject().asWidget()) {
        widget->updateAnchors();
    }
}

void UTweenable::setPosition(Vec2 position) {
    if (Widget* widget = sceneObject().asWidget(); widget && isAnchored_) {
        // An anchored widget is moved by the difference, (20, 5) to get from (10, 0) to (30, 5),
        // while other objects are given the position as it is.
        widget->moveBy(position - getPosition());
    } else {
        sceneObject().setPosition(position);
    }
}

float UTweenable::getAlphaSprite() const {
    const Widget* widget = sceneObject().asWidget();
    return widget ? widget->color().a : 0;
}

void UTweenable::setAlphaSprite(float alpha) {
    if (Widget* widget = sceneObject().asWidget()) {
        widget->setColor(widget->color().withAlpha(alpha));
    }
}

float UTweenable::getColorSprite() const {
    const Widget* widget = sceneObject().asWidget();
    return widget ? widget->color().r : 0;
}

void UTweenable::setColorSprite(float greyLevel) {
    if (Widget* widget = sceneObject().asWidget()) {
        widget->setColor({greyLevel, greyLevel, greyLevel, widget->color().a});
    }
}

float UTweenable::getProgressValue() const {
    const auto* bar = sceneObject().component<ProgressBar>();
    return bar ? bar->value() : 0;
}

void UTweenable::setProgressValue(float value) {
    if (auto* bar = sceneObject().component<ProgressBar>()) {
        bar->setValue(value);
    }
}

void UTweenable::configure(const Attributes& attributes) {
    attributes.read("anchoredTween", isAnchored_);
}

void UTweenable::onDestroyed() {
    // An end handler may start another action here.
    while (hasActions()) {
        actions_.back()->stop();
    }
}

void UTweenable::stopActions(const Callback<bool(const UTweenRun&)>& test) {
    // Walks a copy, because stopping a run takes it off actions_ and its handlers may start
    // others. Those newcomers are not tested, and a run that a handler has already stopped ignores
    // a second stop.
    for (auto runs = actions_; !runs.empty(); runs.pop_back()) {
        if (test(*runs.back())) {
            runs.back()->stop();
        }
    }
}

UTweenable& getTweenNode(SceneObject& object) {
    return object.getOrAddComponent<UTweenable>();
}

UTweenable& getTweenNode(const Component& component) {
    return getTweenNode(component.sceneObject());
}
