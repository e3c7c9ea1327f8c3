#pragma once

#include "core/callbacks/signal.h"
#include "platform/base/weak.h"
#include "tutorials/ui/overlay/tutorial_config.h"

class ISceneLayer;
class TutorialContent;
class TutorialOverlay;

/// The ellipse that a tutorial window leaves clear, in world units.
struct CircleConfig {
    static CircleConfig createCircle(Vec2 center, float radius) {
        return createOval(center, {radius, radius});
    }
    static CircleConfig createOval(Vec2 center, Vec2 radius) { return {center, radius}; }
    /// A circle that stays on the object wherever that goes.
    static CircleConfig around(SceneObject& target, float radius);

    Vec2 center;
    Vec2 radius;
    /// If this moves, the spotlight and the arrow move with it.
    Weak<SceneObject> follows = {};
};

/// The window of one step of a tutorial. It only shows things and reports its two buttons: input
/// is held back by `BlockGUI`, and the lesson decides what comes next.
class Tutorial : public Component {
public:
    Tutorial();
    ~Tutorial() override;

    /// Builds the window over a scene or a pop-up, with which it also ends.
    static Ref<Tutorial> createWithConfig(ISceneLayer& layer, const TutorialConfig& config);

    void setTutorialText(std::string_view text);
    void setSpotlight(const CircleConfig& circle);
    /// Fades it out and destroys it. Its buttons are dead from now on.
    void hide();

    bool isHiding() const { return isHiding_; }
    /// Where the spotlight is now.
    Rect spotlight() const;
    TutorialContent& content() const { return *content_; }

    SignalVoid signalSkipTutorialClick;
    SignalVoid signalContinueTutorialClick;

private:
    void init(ISceneLayer& layer, const TutorialConfig& config);
    void onLateUpdate() override;
    void place();
    Rect areaToKeepClear() const;

    Child<TutorialContent> content_;
    Child<TutorialOverlay> overlay_;
    Weak<ISceneLayer> layer_;
    std::optional<TutorialArrowConfig> arrow_;
    float girlY_ = 0;
    CircleConfig circle_;
    /// Where the followed object was at first, and how far it has moved since.
    Vec2 origin_;
    Vec2 shift_;
    bool isHiding_ = false;
};

/// The middle of a widget, or the position of any other object, in world units.
Vec2 getCenterPosition(SceneObject& object);
