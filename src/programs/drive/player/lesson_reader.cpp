#include "programs/drive/player/lesson_reader.h"

#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "tutorials/ui/overlay/tutorial.h"
#include "tutorials/ui/overlay/tutorial_parts.h"

#include <cmath>
#include <numbers>

namespace LessonReader {
namespace {

/// The tutorial window that the player sees, if any.
Tutorial* shownWindow() {
    for (const Ref<SceneObject>& root : Stage::roots()) {
        for (Tutorial* window : root->findAll<Tutorial>()) {
            if (!window->isHiding() && window->sceneObject().worldAlpha() > 0) {
                return window;
            }
        }
    }
    return nullptr;
}

/// The window's arrow or hand, or else the board's own hand.
TutorialArrow* shownPointer() {
    const auto* board = dynamic_cast<MergeLevelScene*>(GameScene::activeScene());
    const Tutorial* window = shownWindow();
    for (TutorialArrow* pointer :
         {window ? &window->content().tutorialArrow() : nullptr,
          board && board->popUps().empty() ? &board->mergeAnimation().tutorialArrow() : nullptr}) {
        if (pointer && pointer->sceneObject().isActiveInTree()) {
            return pointer;
        }
    }
    return nullptr;
}

/// Without a window, an arrow that one of the board's own controls shows, such as a waiting
/// prize's.
TutorialArrow* controlPointer() {
    auto* board = dynamic_cast<MergeLevelScene*>(GameScene::activeScene());
    if (!board || !board->popUps().empty()) {
        return nullptr;
    }
    for (TutorialArrow* pointer : board->sceneObject().findAll<TutorialArrow>()) {
        if (pointer->type() == TutorialArrowType::Arrow &&
            pointer->sceneObject().worldAlpha() > 0) {
            return pointer;
        }
    }
    return nullptr;
}

/// Just past the tip of an arrow, where a player would tap.
Vec2 pointedAt(const TutorialArrow& arrow) {
    constexpr float BEYOND_TIP = 40;
    const float radians = arrow.angle() * std::numbers::pi_v<float> / 180;
    return arrow.sceneObject().worldPosition() +
           Vec2{std::cos(radians), std::sin(radians)} * BEYOND_TIP;
}

/// The middle of a spotlight, or the control in it if that lies elsewhere, as when the spotlight
/// shines on a whole row and its button stands at one end.
Vec2 controlIn(Rect spotlight) {
    const Widget* atCenter = UiRoot::widgetAt(spotlight.center());
    if (!atCenter || !atCenter->acceptsInput()) {
        for (const UiRoot::VisibleWidget& shown : UiRoot::visibleWidgets()) {
            if (shown.widget->acceptsInput() && spotlight.contains(shown.rect.center())) {
                return shown.rect.center();
            }
        }
    }
    return spotlight.center();
}

} // namespace

void Gesture::perform(Driver& driver) const {
    if (from == to) {
        driver.tap(UiRoot::toPixels(from));
    } else {
        driver.drag(UiRoot::toPixels(from), UiRoot::toPixels(to));
    }
}

bool isWindowShown() {
    return shownWindow() != nullptr;
}

std::optional<Gesture> suggestedGesture() {
    const auto tapAt = [](Vec2 place) { return Gesture{place, place}; };
    const Tutorial* window = shownWindow();
    const TutorialArrow* pointer = shownPointer();
    if (pointer && pointer->type() == TutorialArrowType::HandInPlace) {
        const SceneObject& space = *pointer->sceneObject().parent();
        return Gesture{space.toWorld(pointer->glide().first),
                       space.toWorld(pointer->glide().second)};
    }
    if (pointer && pointer->type() == TutorialArrowType::Hand) {
        return tapAt(pointer->sceneObject().worldPosition());
    }
    if (!window) {
        const TutorialArrow* arrow = pointer ? nullptr : controlPointer();
        return arrow ? std::optional(tapAt(pointedAt(*arrow))) : std::nullopt;
    }
    const GGButton* button = window->content().girl().continueButton();
    return tapAt(button ? button->widget().worldCenter() : controlIn(window->spotlight()));
}

} // namespace LessonReader
