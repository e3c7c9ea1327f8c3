/*
 * Places one step's window and keeps it in place while its target moves. Creation sets depths,
 * wires the two buttons to the window's signals and calls place, which a new spotlight or a shift
 * of the followed object calls again. It sets the clear area first, then the arrow, then the
 * speaker, who has to avoid both.
 */
#include "tutorials/ui/overlay/tutorial.h"

#include "app/scenes/game_scene.h"
#include "tutorials/ui/overlay/tutorial_parts.h"

REGISTER_COMPONENT(Tutorial);

namespace {

constexpr const char* LEVEL_TUTORIAL_CIRCLE = "tutorials/level_tutorial_circle";
constexpr int OVERLAY_DEPTH = 5;
constexpr int CONTENT_DEPTH = 6;
/// By `TutorialHintPosition`.
constexpr float GIRL_Y[] = {322, -32, -200, 145};
/// How far an arrow with its bobbing, or a hand, reaches from its position, in its own sizes.
constexpr float ARROW_REACH = 0.75f;

// Default is 1000 and no index into the table, so it is sorted out before the lookup. A preset
// counts only if customGirlY is empty: Center then gives -32.
float wantedGirlY(const TutorialConfig& config) {
    const bool isPreset = config.hintPosition != TutorialHintPosition::Default;
    return config.customGirlY.value_or(isPreset ? GIRL_Y[static_cast<int>(config.hintPosition)]
                                                : 0);
}

} // namespace

Vec2 getCenterPosition(SceneObject& object) {
    const Widget* widget = object.asWidget();
    return widget ? widget->worldCenter() : object.worldPosition();
}

CircleConfig CircleConfig::around(SceneObject& target, float radius) {
    return {getCenterPosition(target), {radius, radius}, &target};
}

Tutorial::Tutorial() : content_(this), overlay_(this) {}
Tutorial::~Tutorial() = default;

Ref<Tutorial> Tutorial::createWithConfig(ISceneLayer& layer, const TutorialConfig& config) {
    const auto window = LayoutTemplate(LEVEL_TUTORIAL_CIRCLE).create<Tutorial>(layer.sceneObject());
    window->init(layer, config);
    return window;
}

void Tutorial::init(ISceneLayer& layer, const TutorialConfig& config) {
    layer_ = &layer;
    arrow_ = config.tutorialArrow;
    girlY_ = wantedGirlY(config);

    // Over a pop-up with an additional depth of 5, the overlay lies 10 above the layer and the
    // content 11, so the text and buttons stay in front of the dimming.
    const int depth = layer.myDepth() + config.additionalDepth;
    overlay_->setDepth(depth + OVERLAY_DEPTH);
    content_->setDepth(depth + CONTENT_DEPTH);
    content_->init(config);

    content_->skipButton().signalOnClick().AddListener(this, signalSkipTutorialClick);
    if (GGButton* button = content_->girl().continueButton()) {
        button->signalOnClick().AddListener(this, signalContinueTutorialClick);
    }
    place();
}

void Tutorial::setTutorialText(std::string_view text) {
    content_->girl().setText(text);
}

void Tutorial::setSpotlight(const CircleConfig& circle) {
    circle_ = circle;
    origin_ = circle.follows ? getCenterPosition(*circle.follows) : Vec2();
    place();
}

Rect Tutorial::spotlight() const {
    return Rect::around(circle_.center + shift_, circle_.radius * 2);
}

void Tutorial::onLateUpdate() {
    // A pop-up may take the very depths that the window has over its scene.
    const auto* scene = dynamic_cast<const GameScene*>(layer_.get());
    sceneObject().setAlpha(scene && !scene->popUps().empty() ? 0 : 1);

    if (circle_.follows && !isHiding_) {
        const Vec2 shift = getCenterPosition(*circle_.follows) - origin_;
        // Stores the new shift and compares the old one with it, so the window is laid out again
        // only in frames where the target has moved.
        if (std::exchange(shift_, shift) != shift) {
            place();
        }
    }
}

void Tutorial::place() {
    overlay_->setSpotlight(spotlight());
    if (arrow_) {
        content_->positionTutorialArrow(*arrow_, shift_);
    }
    content_->girl().standClearOf(areaToKeepClear(), girlY_);
}

Rect Tutorial::areaToKeepClear() const {
    if (!arrow_) {
        return spotlight();
    }
    // An arrow of size 200 claims a square of 300, which is 150 to each side of its middle.
    const float side = 2 * ARROW_REACH * arrow_->arrowSize;
    return spotlight().united(Rect::around(arrow_->arrowPosition + shift_, {side, side}));
}

void Tutorial::hide() {
    // A second call returns here, so the destruction is scheduled once. Touch goes at once, while
    // the object lives on until the fade is over.
    if (isGone() || std::exchange(isHiding_, true)) {
        return;
    }
    for (Widget* widget : sceneObject().findAll<Widget>()) {
        widget->setTouchable(false);
    }
    overlay_->hide();
    content_->hide(weakly(this, [this] { sceneObject().destroy(); }));
}
